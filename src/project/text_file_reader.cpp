/*
 * Reads a whole text file into memory and splits it into UTF-8 lines, recording the encoding it
 * was read in. A UTF-16 byte-order mark selects UTF-16; bytes that validate as UTF-8 are used as
 * they are; anything else goes through iconv, trying the uchardet guess, then Windows-1252, then
 * ISO-8859-1. All text passes through TLineSplitter, which carries a partial line and a trailing
 * CR from one piece to the next, so a new attempt must reset it. A NUL marks the file as binary.
 */
#include "project/text_file_reader.h"

#include <iconv.h>
#include <uchardet.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>

namespace qv {
namespace {

// Larger files are refused: the whole file and its lines are held in memory.
constexpr std::uintmax_t kMaxTextFileBytes = std::uintmax_t{1} << 30;

// Splits text fed in pieces into lines at CRLF, LF and CR; a CRLF split
// between two pieces still ends one line.
class TLineSplitter {
  public:
    explicit TLineSplitter(std::vector<std::string>& lines) : fLines(lines) {}

    void Feed(std::string_view text) {
        if (text.empty()) return;
        std::size_t i = 0;
        // A piece that follows one ending in CR drops its leading LF, so "a\r" then "\nb" gives
        // the lines "a" and "b", with no empty line between them.
        if (fAfterCR && text[0] == '\n') i = 1;
        fAfterCR = false;
        while (i < text.size()) {
            const std::size_t end = text.find_first_of("\r\n", i);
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
                    // The CR was the last byte of this piece, so only the next Feed can tell
                    // whether it belongs to a CRLF.
                    fAfterCR = true;
                }
            }
        }
    }

    void Finish() {
        // A last line without a line break is kept; an empty remainder adds nothing, so text that
        // ends with a newline gives no empty last line.
        if (!fCurrent.empty()) fLines.push_back(std::move(fCurrent));
        fCurrent.clear();
        fAfterCR = false;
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

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned int min = 0, code = 0;
        // The lead bytes 0xC0 and 0xC1 fall through to the failure branch, since they could only
        // start overlong two-byte forms; 0xF5 and above fail as well.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The lead byte must be followed by `extra` continuation bytes; a sequence cut off by the
        // end of the text is invalid.
        if (end - p <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[k] & 0x3F);
        }
        // Rejects overlong forms (E0 80 80 decodes to 0, below the 0x800 minimum), values beyond
        // U+10FFFF and UTF-16 surrogates.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

// The encoding uchardet finds, or empty when it finds none or one that the
// text has already been found not to be.
std::string DetectEncoding(std::string_view bytes) {
    uchardet_t detector = uchardet_new();
    if (!detector) return {};
    std::string charset;
    if (uchardet_handle_data(detector, bytes.data(), bytes.size()) == 0) {
        uchardet_data_end(detector);
        const char* name = uchardet_get_charset(detector);
        if (name) charset = name;
    }
    uchardet_delete(detector);
    // ASCII and UTF-8 are dropped because detection runs only after the text has failed UTF-8
    // validation.
    if (charset == "ASCII" || charset == "UTF-8") charset.clear();
    // Files labelled Latin-1 use 0x80-0x9F for the Windows-1252 characters
    // (euro sign, dashes, quotes), never for control characters.
    if (charset == "ISO-8859-1") charset = "WINDOWS-1252";
    return charset;
}

struct TIconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts `bytes` from `encoding` to UTF-8 piece by piece into `splitter`.
// False when iconv does not know the encoding or the bytes are not valid in
// it; `hasNul` tells a converted NUL character (binary data).
bool ConvertInto(std::string_view bytes, const char* encoding, TLineSplitter& splitter,
                 bool& hasNul) {
    iconv_t cd = iconv_open("UTF-8", encoding);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // The descriptor is closed on every return path, including the failures inside the loop.
    const std::unique_ptr<void, TIconvCloser> closer(cd);
    std::string buffer(std::size_t{1} << 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        // iconv converts as much as fits in the 64 KiB buffer; E2BIG only means the buffer filled,
        // so the output is fed and the loop goes on with the rest of the input.
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        const std::string_view produced(buffer.data(), buffer.size() - outLeft);
        // A NUL in the output means binary content; the lines already fed stay in the splitter,
        // and the caller either resets or discards them.
        if (produced.find('\0') != std::string_view::npos) {
            hasNul = true;
            return false;
        }
        splitter.Feed(produced);
        // Any other error, such as an invalid or incomplete input sequence, fails this attempt
        // after the part already converted has been fed.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    const std::string quoted = "\"" + path + "\"";
    std::error_code ec;
    // The error_code overload keeps status from throwing; a status that cannot be read counts as a
    // file that does not exist.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        error = "The file " + quoted + " does not exist.";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "The file " + quoted + " cannot be read.";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "The file " + quoted + " cannot be read.";
        return false;
    }
    if (size > kMaxTextFileBytes) {
        error = "The file " + quoted + " is too large to import (more than 1024 MB).";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "The file " + quoted + " cannot be read.";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // Reads no more than the size taken above; a short read from a file that shrank is not an
    // error, and the buffer is then trimmed to the bytes read.
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    // A file that grew since its size was taken is read to the size seen.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "The file " + quoted + " cannot be read.";
        return false;
    }
    bytes.resize(got);
    return true;
}

}  // namespace

bool ReadTextFileLines(const std::string& path, TTextFileLines& result, std::string& error) {
    const std::string notText =
        "The file \"" + path + "\" is not a text file (it holds binary data).";
    try {
        std::string bytes;
        if (!ReadWholeFile(path, bytes, error)) return false;
        std::string_view text(bytes);

        TTextFileLines read;
        TLineSplitter splitter(read.lines);

        // Byte-order marks.
        const bool utf16le = text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE';
        const bool utf16be = text.size() >= 2 && text[0] == '\xFE' && text[1] == '\xFF';
        if (utf16le || utf16be) {
            bool hasNul = false;
            read.encoding = utf16le ? "UTF-16LE" : "UTF-16BE";
            // The two mark bytes are dropped before conversion, so they do not turn into a U+FEFF
            // at the start of the first line.
            if (!ConvertInto(text.substr(2), read.encoding.c_str(), splitter, hasNul)) {
                error = hasNul ? notText
                               : "The file \"" + path + "\" is not a valid " + read.encoding +
                                     " text file.";
                return false;
            }
        } else {
            if (text.find('\0') != std::string_view::npos) {
                error = notText;
                return false;
            }
            // A UTF-8 byte-order mark is removed so that it does not start the first line.
            if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
            if (IsValidUtf8(text)) {
                read.encoding = "UTF-8";
                splitter.Feed(text);
            } else {
                // Detected encoding first; Windows-1252 leaves five bytes
                // undefined, ISO-8859-1 none, so the last attempt always works.
                std::string candidates[] = {DetectEncoding(text), "WINDOWS-1252", "ISO-8859-1"};
                bool done = false;
                for (const std::string& encoding : candidates) {
                    if (encoding.empty()) continue;
                    // Every candidate starts from no lines, since a failed attempt may already
                    // have fed part of the text.
                    splitter.Reset();
                    bool hasNul = false;
                    if (ConvertInto(text, encoding.c_str(), splitter, hasNul)) {
                        read.encoding = encoding;
                        done = true;
                        break;
                    }
                }
                if (!done) {
                    error = "The file \"" + path + "\" cannot be converted to UTF-8.";
                    return false;
                }
            }
        }
        splitter.Finish();
        // The raw bytes are freed before the move, so the file's bytes and its lines are not both
        // held any longer than needed.
        bytes.clear();
        bytes.shrink_to_fit();
        // `result` is replaced only on success; every failure leaves it as it was.
        result = std::move(read);
        return true;
    } catch (const std::bad_alloc&) {
        error = "Not enough memory to read the file \"" + path + "\".";
    } catch (...) {
        error = "The file \"" + path + "\" cannot be read.";
    }
    return false;
}

}  // namespace qv
