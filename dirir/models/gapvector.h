#ifndef DIRIR_GAPVECTOR_H
#define DIRIR_GAPVECTOR_H

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace dirir {

/// A vector with a movable hole (the gap) so that a run of edits at one place
/// costs O(1) amortised each: only moving the gap costs, and it costs the
/// distance between two edit points.
///
/// Storage: the elements are data[0, gapBegin) followed by data[gapEnd, capacity).
/// invariant: 0 <= gapBegin <= gapEnd <= capacity
/// invariant: size() == capacity - gapEnd + gapBegin
///
/// Elements are moved with memmove, so T must be trivially copyable.
template <typename T>
class GapVector
{
    static_assert(std::is_trivially_copyable<T>::value, "GapVector moves its elements as raw memory");

public:
    explicit GapVector(int capacity = 16, int growSize = 16)
        : m_data(new T[std::max(capacity, 0)]())
        , m_capacity(std::max(capacity, 0))
        , m_gapBegin(0)
        , m_gapEnd(std::max(capacity, 0))
        , m_growSize(std::max(growSize, 1))
    {
    }

    GapVector(const GapVector&) = delete;
    GapVector& operator=(const GapVector&) = delete;

    int size() const { return m_capacity - m_gapEnd + m_gapBegin; }
    bool isEmpty() const { return size() == 0; }
    int capacity() const { return m_capacity; }
    int gapBegin() const { return m_gapBegin; }
    int gapEnd() const { return m_gapEnd; }
    int gapSize() const { return m_gapEnd - m_gapBegin; }
    int growSize() const { return m_growSize; }

    /// The element at logical index i; i must be in [0, size()).
    const T& at(int i) const
    {
        Q_ASSERT(i >= 0 && i < size());
        return i < m_gapBegin ? m_data[i] : m_data[i + m_gapEnd - m_gapBegin];
    }

    T& operator[](int i)
    {
        Q_ASSERT(i >= 0 && i < size());
        return i < m_gapBegin ? m_data[i] : m_data[i + m_gapEnd - m_gapBegin];
    }

    const T& operator[](int i) const { return at(i); }

    /// Copies the elements [offset, offset + length) to dest, gathering across the gap.
    void copyTo(T* dest, int offset, int length) const
    {
        Q_ASSERT(offset >= 0 && length >= 0 && offset + length <= size());
        const int before = std::max(0, std::min(length, m_gapBegin - offset));
        if (before > 0) {
            std::memcpy(static_cast<void*>(dest), m_data.get() + offset, sizeof(T) * size_t(before));
        }
        const int after = length - before;
        if (after > 0) {
            const int physical = offset + before + gapSize();
            std::memcpy(static_cast<void*>(dest + before), m_data.get() + physical, sizeof(T) * size_t(after));
        }
    }

    /// Makes room for at least n elements in the gap. The grow size doubles
    /// while it is below a sixth of the capacity, so growth is geometric for
    /// large vectors but stays small for small ones.
    void ensureGap(int n)
    {
        if (gapSize() >= n) {
            return;
        }
        const int limit = m_capacity / 6;
        while (m_growSize < limit) {
            m_growSize *= 2;
        }
        reallocate(size() + n + m_growSize);
    }

    /// Moves the gap so that it begins at logical index p.
    void moveGapTo(int p)
    {
        Q_ASSERT(p >= 0 && p <= size());
        const int gap = gapSize();
        if (p > m_gapBegin) {
            move(m_gapEnd, m_gapBegin, p - m_gapBegin);
        } else if (p < m_gapBegin) {
            move(p, p + gap, m_gapBegin - p);
        }
        m_gapBegin = p;
        m_gapEnd = p + gap;
    }

    /// Replaces removeLength elements at offset by insertLength elements from items.
    /// The span must lie inside the vector.
    void replace(int offset, int removeLength, const T* items, int insertLength)
    {
        Q_ASSERT(offset >= 0 && removeLength >= 0 && insertLength >= 0);
        Q_ASSERT(offset + removeLength <= size());
        if (removeLength == insertLength) {
            // Same size: overwrite in place, split across the gap when needed.
            for (int i = 0; i < insertLength;) {
                const int index = offset + i;
                int run;
                T* dest;
                if (index < m_gapBegin) {
                    run = std::min(insertLength - i, m_gapBegin - index);
                    dest = m_data.get() + index;
                } else {
                    run = insertLength - i;
                    dest = m_data.get() + index + gapSize();
                }
                std::memcpy(static_cast<void*>(dest), items + i, sizeof(T) * size_t(run));
                i += run;
            }
        } else if (removeLength > insertLength) {
            const int oldGap = gapSize();
            moveGapTo(offset);
            if (insertLength > 0) {
                std::memcpy(static_cast<void*>(m_data.get() + offset), items, sizeof(T) * size_t(insertLength));
            }
            m_gapBegin = offset + insertLength;
            m_gapEnd = offset + oldGap + removeLength;
        } else {
            ensureGap(insertLength - removeLength);
            moveGapTo(offset + removeLength);
            std::memcpy(static_cast<void*>(m_data.get() + offset), items, sizeof(T) * size_t(insertLength));
            m_gapBegin = offset + insertLength;
        }
    }

    void insert(int offset, const T* items, int length) { replace(offset, 0, items, length); }
    void insert(int offset, const T& item) { replace(offset, 0, &item, 1); }
    void remove(int offset, int length) { replace(offset, length, nullptr, 0); }
    void append(const T* items, int length) { replace(size(), 0, items, length); }
    void append(const T& item) { replace(size(), 0, &item, 1); }

    /// Inserts count default-constructed (zero) elements at offset.
    void insertDefault(int offset, int count)
    {
        Q_ASSERT(count >= 0);
        ensureGap(count);
        moveGapTo(offset);
        std::fill(m_data.get() + m_gapBegin, m_data.get() + m_gapBegin + count, T());
        m_gapBegin += count;
    }

    /// Adds delta to the elements [from, to); for arithmetic element types.
    void addToRange(int from, int to, T delta)
    {
        Q_ASSERT(from >= 0 && from <= to && to <= size());
        const int before = std::min(to, m_gapBegin);
        for (int i = from; i < before; ++i) {
            m_data[i] += delta;
        }
        const int gap = gapSize();
        for (int i = std::max(from, m_gapBegin); i < to; ++i) {
            m_data[i + gap] += delta;
        }
    }

    /// The whole content as one contiguous array followed by one T() element.
    /// Moves the gap to the end; valid until the next modification.
    const T* contiguousData()
    {
        if (gapSize() < 1) {
            ensureGap(1);
        }
        moveGapTo(size());
        m_data[m_gapBegin] = T();
        return m_data.get();
    }

private:
    void move(int from, int to, int count)
    {
        std::memmove(static_cast<void*>(m_data.get() + to), m_data.get() + from, sizeof(T) * size_t(count));
    }

    void reallocate(int newCapacity)
    {
        if (newCapacity <= m_capacity) {
            return;
        }
        const int count = size();
        moveGapTo(count);
        std::unique_ptr<T[]> fresh(new T[newCapacity]());
        if (count > 0) {
            std::memcpy(static_cast<void*>(fresh.get()), m_data.get(), sizeof(T) * size_t(count));
        }
        m_data = std::move(fresh);
        m_capacity = newCapacity;
        m_gapEnd = newCapacity;
    }

    std::unique_ptr<T[]> m_data;
    int m_capacity;
    int m_gapBegin;
    int m_gapEnd;
    int m_growSize;
};

} // namespace dirir

#endif // DIRIR_GAPVECTOR_H
