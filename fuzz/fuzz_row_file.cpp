// Reading and decoding a row file: the same rows give the same output whether they come from a
// path, a stream or a descriptor, and decoding keeps every character of either encoding.
#include "Properties.h"
#include "rows/RowFile.h"
#include "cli/StandardInput.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string& workFile()
{
    static std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexlo-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            fuzz::fail("a folder for the row file can be made");
        static const std::string folder = pattern;
        std::atexit([] {
            ::unlink((folder + "/rader.txt").c_str());
            ::rmdir(folder.c_str());
        });
        return pattern + "/rader.txt";
    }();
    return path;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    fuzz::require(fd >= 0, "the row file can be written");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        fuzz::require(wrote > 0, "the row file can be written");
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

std::size_t characters(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

bool startsWithBom(std::string_view s) { return s.substr(0, 3) == "\xEF\xBB\xBF"; }

void sameFromEverySource(const std::string& bytes, const std::vector<std::string>& options)
{
    const std::string& path = workFile();
    writeFile(path, bytes);
    std::vector<std::string> byPath = options;
    byPath.push_back(path);
    std::vector<std::string> byInput = options;
    byInput.push_back("-");

    const fuzz::Run fromPath = fuzz::grade(byPath, "");
    const fuzz::Run fromStream = fuzz::grade(byInput, bytes);
    fuzz::require(fromPath.status == vexlo::ExitDone, "a regular file is graded", fromPath.err);
    fuzz::require(fromStream.status == fromPath.status && fromStream.out == fromPath.out
                      && fromStream.err == fromPath.err,
                  "standard input and a path give the same output");

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    fuzz::require(fd >= 0, "the row file can be opened again");
    std::ostringstream out, err;
    const int status = vexlo::runGrader(byInput, vexlo::standardInputOf(fd), out, err);
    ::close(fd);
    fuzz::require(status == fromPath.status && out.str() == fromPath.out && err.str() == fromPath.err,
                  "a file on standard input and a path give the same output");
}

void decodingKeepsEveryCharacter(const std::string& bytes)
{
    // Whatever was decoded is UTF-8 that decodes to itself.
    const std::string text = vexlo::decodeRowText(bytes);
    if (!startsWithBom(text))
        fuzz::require(vexlo::decodeRowText(text) == text, "decoded text is UTF-8 and stays as it is");

    // 0xFF is never UTF-8, so these bytes are Windows-1252: one character per byte, ASCII kept,
    // and the UTF-8 re-encoding of the text reads as the same text.
    const std::string windows = bytes + "\xFF";
    const std::string fromWindows = vexlo::decodeRowText(windows);
    fuzz::require(characters(fromWindows) == windows.size(), "every Windows-1252 byte is one character");
    fuzz::require(fromWindows.ends_with("\xC3\xBF"), "0xFF is \xC3\xBF");
    fuzz::require(vexlo::decodeRowText(fromWindows) == fromWindows,
                  "a Windows-1252 text and its UTF-8 re-encoding give the same text");
    fuzz::require(fuzz::linesOf(fromWindows).size() == fuzz::linesOf(windows).size(),
                  "decoding keeps the line breaks");

    // The bytes are taken as they stand (less a byte-order mark), or as one character each.
    const bool asUtf8 = text == bytes || (startsWithBom(bytes) && text == bytes.substr(3));
    fuzz::require(asUtf8 || characters(text) == bytes.size(), "bytes are read as UTF-8 or one character each");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    sameFromEverySource(bytes, {"--ofullstandig", "stryk", "1X21X21X21X2-"});
    sameFromEverySource(bytes, {"lotto", "1,5,12,20,27,30,33"});
    decodingKeepsEveryCharacter(bytes);
    return 0;
}
