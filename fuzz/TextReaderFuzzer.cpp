// Any bytes through the text file reader in small blocks: its lines, markup
// pieces and its text read part by part must be those of the bytes decoded
// whole and split at their line ends, wherever the blocks end.
#include "fileio/TextBuffer.h"
#include "fileio/TextFileReader.h"
#include "fileio/Utf8Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The lines of the text, ended by LF, CR LF or CR; a line end at the very
// end adds no empty line.
std::vector<std::wstring> SplitLines(const std::string& text)
{
    std::vector<std::wstring> lines;
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos)
            end = text.size();
        lines.emplace_back();
        DecodeUtf8(text.data() + begin, end - begin, lines.back());
        begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the block size; the rest is the file.
    const size_t block = 4 + data[0] % 32;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = DecodeToUtf8(bytes);
    const std::vector<std::wstring> expected = SplitLines(text);

    TextFileReader reader(block);
    reader.SetBytes(bytes);
    // ReadLine into a buffer, into a wxString, then ReadMarkupLine.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<std::wstring> lines;
        TextBuffer buffer;
        wxString line;
        while (pass == 1 ? reader.ReadLine(line) : pass == 0 ? reader.ReadLine(buffer) : reader.ReadMarkupLine(buffer))
            lines.push_back(pass == 1 ? line.ToStdWstring() : std::wstring(buffer.Data(), buffer.Length()));
        Check(lines == expected);
        Check(reader.AtEnd());
        reader.Rewind();
    }
    std::string parts;
    for (std::string_view part; reader.ReadPart(part);)
        parts += part;
    Check(parts == text);
    return 0;
}
