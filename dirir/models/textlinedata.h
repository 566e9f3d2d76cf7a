#ifndef DIRIR_TEXTLINEDATA_H
#define DIRIR_TEXTLINEDATA_H

namespace dirir {

/// One item of data attached to a line (a bookmark, a marker...). The
/// components that attach data derive from it; the line-data manager owns it.
class TextLineData
{
public:
    TextLineData();
    virtual ~TextLineData();

    TextLineData(const TextLineData&) = delete;
    TextLineData& operator=(const TextLineData&) = delete;
};

} // namespace dirir

#endif // DIRIR_TEXTLINEDATA_H
