#include "project/import/text_file_reader.h"

#include <iconv.h>
#include <uchardet.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>

#include "base/task_pool.h"

namespace qv {
namespace {

// Larger files are refused: all their lines would be held in memory.
constexpr std::uintmax_t kMaxTextFileBytes = std::uintmax_t{1} << 30;
// The file is read in pieces of this size; it is never held whole.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
// At most this much text is handed to the encoding detector: the start of
// the file and then the surroundings of later non-ASCII bytes.
constexpr std::size_t kSampleBytes = std::size_t{4} << 20;
constexpr std::size_t kSampleWindow = 256;
// A piece at least this large is split between two task threads.
constexpr std::size_t kSplitPieceBytes = std::size_t{1} << 18;

// Where the next CR or LF lies in `text` from `from`; npos when none does.
// (find_first_of looks each byte up in the set, which costs a call per byte.)
std::size_t FindLineEnd(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == '\n' || text[i] == '\r') return i;
    return std::string_view::npos;
}

// Splits text fed in pieces into lines at CRLF, LF and CR; a CRLF split
// between two pieces still ends one line.
class TLineSplitter {
  public:
    explicit TLineSplitter(std::vector<std::string>& lines) : fLines(lines) {}

    void Feed(std::string_view text) {
        if (text.empty()) return;
        std::size_t i = 0;
        if (fAfterCR && text[0] == '\n') i = 1;
        fAfterCR = false;
        while (i < text.size()) {
            const std::size_t end = FindLineEnd(text, i);
            if (end == std::string_view::npos) {
                fCurrent.append(text.substr(i));
                return;
            }
            if (fCurrent.empty()) {
                fLines.emplace_back(text.substr(i, end - i));
            } else {
                fCurrent.append(text.substr(i, end - i));
                fLines.push_back(std::move(fCurrent));
                fCurrent.clear();
            }
            i = end + 1;
            if (text[end] == '\r') {
                if (i < text.size()) {
                    if (text[i] == '\n') ++i;
                } else {
                    fAfterCR = true;
                }
            }
        }
    }

    void Finish() {
        if (!fCurrent.empty()) fLines.push_back(std::move(fCurrent));
        fCurrent.clear();
        fAfterCR = false;
    }

    // Takes the lines of `after`, fed the text that followed all fed here so
    // far (which ended with a line end), and its state.
    void Append(TLineSplitter&& after) {
        fLines.insert(fLines.end(), std::make_move_iterator(after.fLines.begin()),
                      std::make_move_iterator(after.fLines.end()));
        fCurrent = std::move(after.fCurrent);
        fAfterCR = after.fAfterCR;
    }

    // Forgets every line and the state, for a new attempt.
    void Reset() {
        fLines.clear();
        fCurrent.clear();
        fAfterCR = false;
    }

  private:
    std::vector<std::string>& fLines;
    std::string fCurrent;
    bool fAfterCR = false;
};

// The file in pieces. A piece may start with the last bytes of the one
// before (`carry`): an incomplete character is then completed by the next.
class TPieceReader {
  public:
    explicit TPieceReader(std::FILE* file) : fFile(file) {}

    // The next piece; false at the end of the file (or on a read error,
    // then Failed()), when no new byte follows the carried ones.
    bool Next(std::size_t carry, std::string_view& piece) {
        carry = std::min(carry, fSize);
        std::memmove(fBuffer.data(), fBuffer.data() + fSize - carry, carry);
        fBuffer.resize(carry + kPieceBytes);
        const std::size_t got = std::fread(fBuffer.data() + carry, 1, kPieceBytes, fFile);
        if (std::ferror(fFile)) fFailed = true;
        fSize = carry + got;
        fBuffer.resize(fSize);
        piece = fBuffer;
        return got > 0;
    }
    bool Rewind() {
        fSize = 0;
        fBuffer.clear();
        return std::fseek(fFile, 0, SEEK_SET) == 0;
    }
    bool Failed() const { return fFailed; }

  private:
    std::FILE* fFile;
    std::string fBuffer;
    std::size_t fSize = 0;
    bool fFailed = false;
};

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The length of the longest prefix of `text` made of whole valid UTF-8
// characters; `invalid` tells whether what follows is wrong (rather than a
// character cut by the end of the piece).
std::size_t ValidUtf8Prefix(std::string_view text, bool& invalid) {
    invalid = false;
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* p = begin;
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned int min = 0, code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            invalid = true;
            break;
        }
        const int available = static_cast<int>(std::min<std::ptrdiff_t>(end - p - 1, extra));
        for (int k = 1; k <= available; ++k) {
            if ((p[k] & 0xC0) != 0x80) {
                invalid = true;
                return static_cast<std::size_t>(p - begin);
            }
            code = (code << 6) | (p[k] & 0x3F);
        }
        if (available < extra) break;  // cut by the end of the piece
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            invalid = true;
            break;
        }
        p += extra + 1;
    }
    return static_cast<std::size_t>(p - begin);
}

// The encoding uchardet finds in `sample`, or empty when it finds none or
// one that the text has already been found not to be.
std::string DetectEncoding(std::string_view sample) {
    uchardet_t detector = uchardet_new();
    if (!detector) return {};
    std::string charset;
    if (uchardet_handle_data(detector, sample.data(), sample.size()) == 0) {
        uchardet_data_end(detector);
        const char* name = uchardet_get_charset(detector);
        if (name) charset = name;
    }
    uchardet_delete(detector);
    if (charset == "ASCII" || charset == "UTF-8") charset.clear();
    // Files labelled Latin-1 use 0x80-0x9F for the Windows-1252 characters
    // (euro sign, dashes, quotes), never for control characters.
    if (charset == "ISO-8859-1") charset = "WINDOWS-1252";
    return charset;
}

struct TIconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

enum class TOutcome { Done, NotThisEncoding, Binary, ReadError };

class TTextReader {
  public:
    TTextReader(std::FILE* file, TTextFileLines& result)
        : fPieces(file), fResult(result), fSplitter(result.lines) {}

    TOutcome Read() {
        std::string_view piece;
        if (!fPieces.Next(0, piece)) {
            if (fPieces.Failed()) return TOutcome::ReadError;
            fResult.encoding = "UTF-8";  // an empty file
            return Finish();
        }
        if (piece.substr(0, 2) == "\xFF\xFE" || piece.substr(0, 2) == "\xFE\xFF") {
            fResult.encoding = piece[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
            return Convert(fResult.encoding.c_str(), 2);
        }
        fSkip = piece.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        const TOutcome utf8 = ReadUtf8();
        if (utf8 != TOutcome::NotThisEncoding) return utf8;

        std::string sample;
        if (const TOutcome outcome = Sample(sample); outcome != TOutcome::Done) return outcome;
        // The detected encoding first; Windows-1252 leaves five bytes
        // undefined, ISO-8859-1 none, so the last attempt always works.
        for (const std::string& encoding :
             {DetectEncoding(sample), std::string("WINDOWS-1252"), std::string("ISO-8859-1")}) {
            if (encoding.empty()) continue;
            const TOutcome outcome = Convert(encoding.c_str(), 0);
            if (outcome == TOutcome::NotThisEncoding) continue;
            if (outcome == TOutcome::Done) fResult.encoding = encoding;
            return outcome;
        }
        return TOutcome::NotThisEncoding;
    }

  private:
    TOutcome Finish() {
        fSplitter.Finish();
        return TOutcome::Done;
    }

    // The file as UTF-8, NUL bytes refused; NotThisEncoding at the first
    // byte that is no UTF-8.
    TOutcome ReadUtf8() {
        if (!fPieces.Rewind()) return TOutcome::ReadError;
        fSplitter.Reset();
        std::string_view piece;
        std::size_t carry = 0;
        bool first = true;
        while (fPieces.Next(carry, piece)) {
            if (first) piece.remove_prefix(fSkip);
            first = false;
            if (piece.find('\0') != std::string_view::npos) return TOutcome::Binary;
            bool invalid = false;
            const std::size_t valid = FeedUtf8(piece, invalid);
            if (invalid) return TOutcome::NotThisEncoding;
            carry = piece.size() - valid;
        }
        if (fPieces.Failed()) return TOutcome::ReadError;
        if (carry > 0) return TOutcome::NotThisEncoding;  // a character cut by the end
        fResult.encoding = "UTF-8";
        return Finish();
    }

    // Feeds the longest prefix of whole valid UTF-8 characters of the piece
    // to the splitter and gives its length (ValidUtf8Prefix). A large piece
    // is checked and split in two halves on the task threads, cut after a
    // line feed near its middle; the second half's lines follow the first's.
    std::size_t FeedUtf8(std::string_view piece, bool& invalid) {
        const std::size_t cut = piece.size() < kSplitPieceBytes || TaskThreadCount() < 2
                                    ? std::string_view::npos
                                    : piece.find('\n', piece.size() / 2);
        if (cut == std::string_view::npos) {
            const std::size_t valid = ValidUtf8Prefix(piece, invalid);
            if (!invalid) fSplitter.Feed(piece.substr(0, valid));
            return valid;
        }
        // A line feed is a whole character: the first half is valid UTF-8 or not at all.
        const std::string_view head = piece.substr(0, cut + 1);
        const std::string_view tail = piece.substr(cut + 1);
        std::vector<std::string> tailLines;
        TLineSplitter tailSplitter(tailLines);
        bool headInvalid = false;
        bool tailInvalid = false;
        std::size_t tailValid = 0;
        RunTasks(2, [&](int half) {
            if (half == 0) {
                ValidUtf8Prefix(head, headInvalid);
                if (!headInvalid) fSplitter.Feed(head);
            } else {
                tailValid = ValidUtf8Prefix(tail, tailInvalid);
                if (!tailInvalid) tailSplitter.Feed(tail.substr(0, tailValid));
            }
        });
        invalid = headInvalid || tailInvalid;
        if (!invalid) fSplitter.Append(std::move(tailSplitter));
        return head.size() + tailValid;
    }

    // What the detector gets: the start of the file, then the surroundings
    // of the non-ASCII bytes further on. NUL bytes are refused here too.
    TOutcome Sample(std::string& sample) {
        if (!fPieces.Rewind()) return TOutcome::ReadError;
        std::string_view piece;
        while (fPieces.Next(0, piece)) {
            if (piece.find('\0') != std::string_view::npos) return TOutcome::Binary;
            std::size_t i = 0;
            while (sample.size() < kSampleBytes && i < piece.size()) {
                if (sample.size() < kSampleBytes / 2) {
                    const std::size_t n =
                        std::min(piece.size() - i, kSampleBytes / 2 - sample.size());
                    sample.append(piece.substr(i, n));
                    i += n;
                    continue;
                }
                const auto high = std::find_if(piece.begin() + static_cast<std::ptrdiff_t>(i),
                                               piece.end(), [](char c) { return (c & 0x80) != 0; });
                if (high == piece.end()) break;
                const auto at = static_cast<std::size_t>(high - piece.begin());
                const std::size_t from = at > kSampleWindow ? at - kSampleWindow : 0;
                const std::size_t to = std::min(piece.size(), at + kSampleWindow);
                sample.append(piece.substr(from, to - from));
                i = to;
            }
        }
        return fPieces.Failed() ? TOutcome::ReadError : TOutcome::Done;
    }

    // The file converted from `encoding` (after `skip` bytes of byte-order
    // mark) piece by piece.
    TOutcome Convert(const char* encoding, std::size_t skip) {
        iconv_t cd = iconv_open("UTF-8", encoding);
        if (cd == reinterpret_cast<iconv_t>(-1)) return TOutcome::NotThisEncoding;
        const std::unique_ptr<void, TIconvCloser> closer(cd);
        if (!fPieces.Rewind()) return TOutcome::ReadError;
        fSplitter.Reset();
        std::string output(std::size_t{1} << 16, '\0');
        std::string_view piece;
        std::size_t carry = 0;
        bool first = true;
        while (fPieces.Next(carry, piece)) {
            if (first) piece.remove_prefix(std::min(skip, piece.size()));
            first = false;
            char* in = const_cast<char*>(piece.data());
            std::size_t inLeft = piece.size();
            while (inLeft > 0) {
                char* out = output.data();
                std::size_t outLeft = output.size();
                const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
                const int failure = rc == static_cast<std::size_t>(-1) ? errno : 0;
                const std::string_view produced(output.data(), output.size() - outLeft);
                if (produced.find('\0') != std::string_view::npos) return TOutcome::Binary;
                fSplitter.Feed(produced);
                if (failure == EINVAL) break;  // a character cut by the end of the piece
                if (failure != 0 && failure != E2BIG) return TOutcome::NotThisEncoding;
            }
            carry = inLeft;
        }
        if (fPieces.Failed()) return TOutcome::ReadError;
        if (carry > 0) return TOutcome::NotThisEncoding;
        return Finish();
    }

    TPieceReader fPieces;
    TTextFileLines& fResult;
    TLineSplitter fSplitter;
    std::size_t fSkip = 0;
};

}  // namespace

bool ReadTextFileLines(const std::string& path, TTextFileLines& result, std::string& error) {
    const std::string quoted = "\"" + path + "\"";
    try {
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (!std::filesystem::exists(status)) {
            error = "The file " + quoted + " does not exist.";
            return false;
        }
        const std::uintmax_t size =
            std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, ec) : 0;
        if (!std::filesystem::is_regular_file(status) || ec) {
            error = "The file " + quoted + " cannot be read.";
            return false;
        }
        if (size > kMaxTextFileBytes) {
            error = "The file " + quoted + " is too large to import (more than 1024 MB).";
            return false;
        }
        const std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "rb"));
        if (!file) {
            error = "The file " + quoted + " cannot be read.";
            return false;
        }
        TTextFileLines read;
        switch (TTextReader(file.get(), read).Read()) {
            case TOutcome::Done:
                result = std::move(read);
                return true;
            case TOutcome::Binary:
                error = "The file " + quoted + " is not a text file (it holds binary data).";
                return false;
            case TOutcome::ReadError:
                error = "The file " + quoted + " cannot be read.";
                return false;
            case TOutcome::NotThisEncoding:
            default:
                error = "The file " + quoted + " is not a valid " +
                        (read.encoding.empty() ? std::string("text") : read.encoding) +
                        " text file.";
                return false;
        }
    } catch (const std::bad_alloc&) {
        error = "Not enough memory to read the file " + quoted + ".";
    } catch (...) {
        error = "The file " + quoted + " cannot be read.";
    }
    return false;
}

}  // namespace qv
