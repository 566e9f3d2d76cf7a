// Grammar lexing over a whole document: how many lines per second the
// lexer gets through from a cold start (patterns compiled, includes not yet
// resolved) and warm (everything lexed again), how many scoped ranges it
// makes, and a checksum of the scopes that another tokenizer's can be
// compared with.
//
//   bench_lexer GRAMMAR INPUT [THEME] [--dump FILE] [--compare FILE] [--passes N]
//
// GRAMMAR is a tmLanguage file; every other tmLanguage file beside it is
// loaded too, for includes by scope name. INPUT is lexed as one document
// through its scopes. With THEME (a tmTheme file) a further pass gives every
// line its formats as the renderer asks for them.
//
// Tokens are the runs of a line with the same scopes (outermost first, the
// grammar's scope included), over the line without its newline. The checksum
// is FNV-1a 32 over the UTF-16 units of "<line>:<start>:<scopes joined by
// spaces>\n" for every token in order, as the shared lexer benchmark
// defines it. --dump writes "line<TAB>start<TAB>end<TAB>scopes" per token;
// --compare reads such a dump of another tokenizer and reports how many
// lines (and characters) have the same tokens, and the scopes that differ
// most often.

#include "dirir/dirir.h"
#include "dirir/io/tmlanguageparser.h"
#include "dirir/io/tmthemeparser.h"
#include "dirir/lexers/grammartextlexer.h"
#include "dirir/lexers/multilinescopedtextrangeset.h"
#include "dirir/lexers/scopedtextrangelist.h"
#include "dirir/lexers/textdocumentscopes.h"
#include "dirir/lexers/textgrammar.h"
#include "dirir/lexers/textgrammarmanager.h"
#include "dirir/lexers/textscope.h"
#include "dirir/lexers/textscopemanager.h"
#include "dirir/models/chartextdocument.h"
#include "dirir/themes/texttheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <oniguruma.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace dirir;

namespace {

// One run of a line in UTF-16 units: start counts in and end stops short of the run, as
// perCharacter reads them; scopes holds the stack as names joined by spaces, the one form that the
// checksum, the dump and the comparison all match on.
struct Token
{
    int start;
    int end;
    QString scopes;
};

// One FNV-1a step per UTF-16 unit: xor, then multiply by the 32-bit FNV prime, wrapping modulo
// 2^32. The caller seeds it with the offset basis and threads the hash through every token, so the
// order of the tokens changes the result.
quint32 fnv(quint32 hash, const QString& text)
{
    for (const QChar c : text) {
        hash = (hash ^ c.unicode()) * 0x01000193u;
    }
    return hash;
}

// Names in the vector's own order; an empty stack gives an empty string.
QString joined(const QVector<TextScope*>& scopes)
{
    QStringList names;
    for (const TextScope* scope : scopes) {
        names << scope->name();
    }
    return names.join(QLatin1Char(' '));
}

// Lines as the shared benchmark counts them: a final empty line after the
// last newline is not one.
int countedLines(const TextDocument& document)
{
    // For "a\nb\n" the document has three lines, the last one empty, so two are counted; an empty
    // text is one line and stays one, because the test needs more than one line.
    const int lines = document.lineCount();
    return lines > 1 && document.lineLength(lines - 1) == 0 ? lines - 1 : lines;
}

// Segments only cover the line without its newline, so the newline's scopes never reach a token,
// the checksum or the dump.
std::vector<Token> tokensOf(const TextDocument& document, int line)
{
    std::vector<Token> tokens;
    const int length = document.lineLengthWithoutNewline(line);
    for (const TextDocumentScopes::Segment& segment : document.scopes()->lineSegments(line, length)) {
        tokens.push_back(Token{segment.start, segment.end, joined(segment.scopes)});
    }
    return tokens;
}

double lexAll(CharTextDocument& document)
{
    // Dropping the scopes from offset 0 leaves ensureLexed the whole document to lex again, so
    // every warm pass times a full lexing rather than a lookup.
    document.scopes()->removeScopesAfter(0);
    QElapsedTimer timer;
    timer.start();
    document.textLexer()->ensureLexed(0, document.length());
    // Seconds, which printPass turns into milliseconds and rates.
    return double(timer.nsecsElapsed()) / 1e9;
}

void printPass(const char* label, double seconds, int lines, qint64 units)
{
    // For example 20000 lines in 0.1 s print "100.0 ms = 200000 lines/s".
    std::printf("%s: %.1f ms = %.0f lines/s, %.2f M UTF-16 units/s\n", label, seconds * 1000, lines / seconds,
                double(units) / 1e6 / seconds);
}

// Reads a dump ("line\tstart\tend\tscopes") into tokens per line.
QHash<int, std::vector<Token>> readDump(const QString& path, QString* error)
{
    // On a failed open the hash comes back empty with the error set; the caller checks the error
    // text, not the hash.
    QHash<int, std::vector<Token>> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return lines;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString row;
    while (in.readLineInto(&row)) {
        const QStringList fields = row.split(QLatin1Char('\t'));
        // Rows without exactly four tab-separated fields are skipped without a note, as are blank
        // rows.
        if (fields.size() != 4) {
            continue;
        }
        // Neighbours with the same scopes are one token here.
        std::vector<Token>& tokens = lines[fields.at(0).toInt()];
        const Token token{fields.at(1).toInt(), fields.at(2).toInt(), fields.at(3)};
        // A run is merged only when it starts exactly where the previous one ended with the same
        // stack: rows "3 0 4 a b" and "3 4 9 a b" become one token from 0 to 9, so a tokenizer
        // that splits runs more finely still matches ours.
        if (!tokens.empty() && tokens.back().end == token.start && tokens.back().scopes == token.scopes) {
            tokens.back().end = token.end;
        } else {
            tokens.push_back(token);
        }
    }
    return lines;
}

// The scopes of every character of a line, from its tokens.
std::vector<QString> perCharacter(const std::vector<Token>& tokens, int length)
{
    // A negative length gives an empty vector; characters that no token covers keep an empty
    // string, and where tokens overlap the later one wins.
    std::vector<QString> scopes(size_t(std::max(length, 0)));
    for (const Token& token : tokens) {
        // Token ends are clipped to the line, so a peer's token that runs past the line changes no
        // other character.
        for (int i = std::max(token.start, 0); i < std::min(token.end, length); ++i) {
            scopes[size_t(i)] = token.scopes;
        }
    }
    return scopes;
}

// The scopes one stack has and the other lacks, for the report of differences.
QString difference(const QString& ours, const QString& theirs)
{
    // Compared as sets of names: ours "a b c" against theirs "a d" gives "ours +[b c]  peer +[d]".
    // An empty stack splits into one empty name, so "" against "x" reads "ours +[]  peer +[x]".
    const QStringList a = ours.split(QLatin1Char(' '));
    const QStringList b = theirs.split(QLatin1Char(' '));
    QStringList onlyOurs;
    QStringList onlyTheirs;
    for (const QString& scope : a) {
        if (!b.contains(scope)) {
            onlyOurs << scope;
        }
    }
    for (const QString& scope : b) {
        if (!a.contains(scope)) {
            onlyTheirs << scope;
        }
    }
    // The stacks differ as strings but hold the same names, so only their order differs.
    if (onlyOurs.isEmpty() && onlyTheirs.isEmpty()) {
        return QStringLiteral("same scopes in another order");
    }
    return QStringLiteral("ours +[%1]  peer +[%2]").arg(onlyOurs.join(QLatin1Char(' ')), onlyTheirs.join(QLatin1Char(' ')));
}

void compare(const CharTextDocument& document, int lines, const QString& path)
{
    QString error;
    const QHash<int, std::vector<Token>> peer = readDump(path, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(error));
        return;
    }
    int sameLines = 0;
    qint64 sameCharacters = 0;
    qint64 characters = 0;
    std::map<QString, qint64> differences;
    for (int line = 0; line < lines; ++line) {
        const int length = document.lineLengthWithoutNewline(line);
        const std::vector<Token> ours = tokensOf(document, line);
        // A line the dump lacks gives an empty list, which counts as the same only when our line
        // has no tokens either.
        const std::vector<Token> theirs = peer.value(line);
        // A line agrees only when both sides have as many tokens and each pair has equal bounds
        // and an equal stack, in order.
        bool same = ours.size() == theirs.size();
        for (size_t i = 0; same && i < ours.size(); ++i) {
            same = ours[i].start == theirs[i].start && ours[i].end == theirs[i].end && ours[i].scopes == theirs[i].scopes;
        }
        sameLines += same ? 1 : 0;
        // Agreement per character is counted apart from the line count, so a line whose boundary
        // moved by one can still agree on most of its characters.
        const std::vector<QString> a = perCharacter(ours, length);
        const std::vector<QString> b = perCharacter(theirs, length);
        for (int i = 0; i < length; ++i) {
            ++characters;
            if (a[size_t(i)] == b[size_t(i)]) {
                ++sameCharacters;
            } else {
                // Characters are grouped under the text of their difference, so one recurring
                // mismatch adds up to a single ranked entry.
                ++differences[difference(a[size_t(i)], b[size_t(i)])];
            }
        }
    }
    // The std::max calls keep an empty input or an empty line set from dividing by zero.
    std::printf("agreement with %s: %d of %d lines (%.1f%%) have the same tokens; %lld of %lld characters (%.1f%%) "
                "the same scopes\n",
                qPrintable(QFileInfo(path).fileName()), sameLines, lines, 100.0 * sameLines / std::max(lines, 1),
                static_cast<long long>(sameCharacters), static_cast<long long>(characters),
                100.0 * double(sameCharacters) / double(std::max<qint64>(characters, 1)));
    std::vector<std::pair<qint64, QString>> ranked;
    for (const auto& entry : differences) {
        ranked.emplace_back(entry.second, entry.first);
    }
    // Descending by character count; entries with equal counts may come out in any order, because
    // std::sort is not stable.
    std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::printf("most frequent differences (characters):\n");
    // At most the fifteen largest differences are printed.
    for (size_t i = 0; i < std::min<size_t>(ranked.size(), 15); ++i) {
        std::printf("  %9lld  %s\n", static_cast<long long>(ranked[i].first), qPrintable(ranked[i].second));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList positional;
    QString dumpPath;
    QString comparePath;
    int warmPasses = 3;
    // The program name is dropped. An option that comes last without its value falls through to
    // the positional arguments.
    const QStringList arguments = app.arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--dump") && i + 1 < arguments.size()) {
            dumpPath = arguments.at(++i);
        } else if (argument == QLatin1String("--compare") && i + 1 < arguments.size()) {
            comparePath = arguments.at(++i);
        } else if (argument == QLatin1String("--passes") && i + 1 < arguments.size()) {
            // At least one warm pass, so the median below always has a sample; a value that does
            // not parse as a number gives 0 and becomes 1.
            warmPasses = std::max(1, arguments.at(++i).toInt());
        } else {
            positional << argument;
        }
    }
    if (positional.size() < 2) {
        std::fprintf(stderr, "usage: bench_lexer GRAMMAR INPUT [THEME] [--dump FILE] [--compare FILE] [--passes N]\n");
        return 2;
    }
    const QString grammarPath = positional.at(0);
    const QString inputPath = positional.at(1);
    // Empty when no third argument is given, which skips the style pass.
    const QString themePath = positional.value(2);

    DIrir* environment = DIrir::instance();
    environment->initOnce();
    TextGrammarManager* grammars = environment->grammarManager();

    QElapsedTimer timer;
    timer.start();
    const QFileInfo grammarFile(grammarPath);
    const QFileInfoList siblings =
        grammarFile.absoluteDir().entryInfoList(QStringList{QStringLiteral("*.tmLanguage")}, QDir::Files);
    // The other grammars are loaded first, so that includes by scope name can find them. The main
    // grammar is skipped here because it is parsed on its own below; a sibling that fails to load
    // is reported but does not stop the run.
    for (const QFileInfo& sibling : siblings) {
        if (sibling.absoluteFilePath() != grammarFile.absoluteFilePath() && !grammars->loadFile(sibling.absoluteFilePath())) {
            std::fprintf(stderr, "%s\n", qPrintable(grammars->lastErrorText()));
        }
    }
    TmLanguageParser parser;
    std::unique_ptr<TextGrammar> parsed = parser.parseFile(grammarPath);
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(grammarPath), qPrintable(parser.errorText()));
        return 1;
    }
    for (const QString& warning : parser.warnings()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(grammarPath), qPrintable(warning));
    }
    // The parsed grammar is moved to the manager, and grammar is only a pointer to it from here
    // on.
    TextGrammar* grammar = grammars->giveGrammar(std::move(parsed));
    // The load time covers the sibling grammars as well as the main one.
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(inputPath), qPrintable(input.errorString()));
        return 1;
    }
    CharTextDocument document;
    // The input is read as UTF-8.
    document.setText(QString::fromUtf8(input.readAll()));
    document.setLanguageGrammar(grammar);
    const int lines = countedLines(document);
    qint64 units = 0;
    // The unit count leaves out the newlines, matching the tokens' span and the rates.
    for (int line = 0; line < lines; ++line) {
        units += document.lineLengthWithoutNewline(line);
    }

    std::printf("impl: dirir GrammarTextLexer (Oniguruma %s, native)\n", onig_version());
    std::printf("grammar: %s (%s), loaded with %d other grammar(s) in %.1f ms\n", qPrintable(grammarPath),
                qPrintable(grammar->scopeName), int(siblings.size()) - 1, loadMs);
    std::printf("input: %s: %d lines, %lld UTF-16 units (excluding LFs)\n", qPrintable(inputPath), lines,
                static_cast<long long>(units));

    // Only the first pass resolves includes and compiles end patterns, which is why it is timed
    // apart from the warm ones.
    const double cold = lexAll(document);
    printPass("cold pass (includes resolved, end patterns compiled)", cold, lines, units);
    std::vector<double> warm;
    for (int i = 0; i < warmPasses; ++i) {
        warm.push_back(lexAll(document));
    }
    // With an even count the upper middle sample is taken: four passes give index 2.
    std::sort(warm.begin(), warm.end());
    printPass("warm pass (median)", warm[warm.size() / 2], lines, units);
    const QString lexerErrors = static_cast<GrammarTextLexer*>(document.textLexer())->errorText();
    if (!lexerErrors.isEmpty()) {
        std::printf("lexer notes: %s\n", qPrintable(lexerErrors));
    }

    qint64 lineRanges = 0;
    qint64 references = 0;
    // Every line of the document is walked here, including a final empty one. A range that stands
    // for a multi-line range is also counted as a reference.
    for (int line = 0; line < document.lineCount(); ++line) {
        if (const ScopedTextRangeList* list = document.scopes()->lineRanges(line)) {
            lineRanges += list->size();
            for (const ScopedTextRange& range : list->ranges()) {
                references += range.multiLineRange() ? 1 : 0;
            }
        }
    }
    const int multiLine = document.scopes()->multiLineRanges()->rangeCount();
    std::printf("scoped ranges: %lld in line lists (%lld of them references to multi-line ranges), %d multi-line "
                "ranges\n",
                static_cast<long long>(lineRanges), static_cast<long long>(references), multiLine);

    if (!themePath.isEmpty()) {
        TmThemeParser parser(*environment->scopeManager());
        std::unique_ptr<TextTheme> theme = parser.parseFile(themePath);
        if (!theme) {
            std::fprintf(stderr, "theme %s: %s\n", qPrintable(themePath), qPrintable(parser.errorText()));
            return 1;
        }
        // Formats are cached by scope path, so formatForScopes runs once per distinct path while
        // runs counts every segment.
        QHash<QVector<TextScope*>, QTextCharFormat> formats;
        qint64 runs = 0;
        timer.restart();
        for (int line = 0; line < lines; ++line) {
            const int length = document.lineLengthWithoutNewline(line);
            for (const TextDocumentScopes::Segment& segment : document.scopes()->lineSegments(line, length)) {
                auto it = formats.find(segment.scopes);
                if (it == formats.end()) {
                    it = formats.insert(segment.scopes, theme->formatForScopes(segment.scopes));
                }
                ++runs;
            }
        }
        const double styled = double(timer.nsecsElapsed()) / 1e9;
        printPass("style pass (formats per run of a line, lexed already)", styled, lines, units);
        std::printf("theme: %s (%s), %d rules; %lld runs, %d distinct scope paths\n", qPrintable(themePath),
                    qPrintable(theme->name), theme->ruleCount(), static_cast<long long>(runs), formats.size());
    }

    // The FNV-1a 32 offset basis.
    quint32 hash = 0x811c9dc5u;
    qint64 tokens = 0;
    std::unique_ptr<QFile> dump;
    std::unique_ptr<QTextStream> dumpStream;
    if (!dumpPath.isEmpty()) {
        dump = std::make_unique<QFile>(dumpPath);
        if (!dump->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(dumpPath), qPrintable(dump->errorString()));
            return 1;
        }
        dumpStream = std::make_unique<QTextStream>(dump.get());
        dumpStream->setCodec("UTF-8");
    }
    for (int line = 0; line < lines; ++line) {
        for (const Token& token : tokensOf(document, line)) {
            ++tokens;
            // One string per token in the form the shared benchmark defines; line numbers start at
            // 0 and the token's end takes no part.
            hash = fnv(hash, QStringLiteral("%1:%2:%3\n").arg(line).arg(token.start).arg(token.scopes));
            if (dumpStream) {
                *dumpStream << line << '\t' << token.start << '\t' << token.end << '\t' << token.scopes << '\n';
            }
        }
    }
    std::printf("tokens: %lld\nscope_fnv=%08x\n", static_cast<long long>(tokens), hash);
    if (!comparePath.isEmpty()) {
        // The comparison uses the counted lines, so a final empty line is never compared.
        compare(document, lines, comparePath);
    }
    return 0;
}
