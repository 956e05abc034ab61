#pragma once

// What the fuzz targets share: a file holding the current input for the
// readers that open a path, and quiet sinks and settings for the core.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/message_sink.h"
#include "settings/setup.h"

namespace qv::fuzz {

// One file per process in $TMPDIR (scripts/fuzz.sh points it at a scratch
// folder it removes), rewritten with each input and removed at exit. The
// extension is what the readers choose the format by.
class TInputFile {
  public:
    explicit TInputFile(std::string_view extension) {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/quorvane-fuzz-XXXXXX";
        pattern += extension;
        const int fd = mkstemps(pattern.data(), static_cast<int>(extension.size()));
        if (fd < 0) {
            std::perror("mkstemps");
            std::abort();
        }
        close(fd);
        fPath = pattern;
    }
    ~TInputFile() { unlink(fPath.c_str()); }
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    // The path of the file now holding exactly these bytes.
    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        std::FILE* f = std::fopen(fPath.c_str(), "wb");
        if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
            std::perror(fPath.c_str());
            std::abort();
        }
        return fPath;
    }

  private:
    std::string fPath;
};

// Drops every message and answers every question with No, so that nothing
// is overwritten or saved and nothing piles up across inputs.
class TQuietMessageSink : public IMessageSink {
  public:
    void ShowError(const std::string&) override {}
    void ShowInformation(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    TMessageAnswer AskYesNoCancel(const std::string&) override { return TMessageAnswer::No; }
};

inline TDateTime FixedClock() {
    return TDateTime{};
}

// The default settings, independent of the machine.
inline TSetup DefaultSetup() {
    return TSetup(TSetupEnvironment{"/tmp", 1024, FixedClock});
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace qv::fuzz
