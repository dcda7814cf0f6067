// Any text through the field readers and the tag scanner: no crash, no hang,
// every number finite, and every call on a non-empty text makes progress.
#include "fileio/FieldReaders.h"
#include "fileio/XmlTags.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reader; the rest is the text, as UTF-8 or Latin-1.
    const int reader = data[0] % 6;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString::From8BitData(bytes.data(), bytes.size());

    TextBuffer buffer(text);
    while (!buffer.Empty()) {
        const size_t before = buffer.Length();
        switch (reader) {
        case 0:
            if (!std::isfinite(GetDouble(buffer, before % 2 == 0)))
                std::abort();
            // Without dropping the delimiter a reader could stall on a separator.
            if (buffer.Length() == before)
                buffer.Skip(1);
            break;
        case 1:
            GetInt(buffer);
            break;
        case 2:
            GetToken(buffer, before % 3 == 0 ? L'"' : L',');
            break;
        case 3:
            GetHexByte(buffer);
            TrimLeftChars(buffer, FieldSeparators);
            if (buffer.Length() == before)
                buffer.Skip(1);
            break;
        case 4: {
            wxString tag;
            bool closing, selfClosing;
            if (NextXmlTag(buffer, tag))
                XmlTagName(tag, closing, selfClosing);
            else
                buffer.Skip(1);
            break;
        }
        default: {
            wxString copy = text;
            StripXmlTags(copy);
            if (copy.length() > text.length())
                std::abort();
            SplitLines(text);
            buffer.Clear();
            break;
        }
        }
        if (buffer.Length() >= before)
            std::abort();
    }
    return 0;
}
