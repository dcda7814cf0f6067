// UTF-8 of our own against the toolkit's converter as the reference.
#include "fileio/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One, two, three and four bytes a character, and a zero inside the text.
const std::string Texts[] = {"", "Sydney", "Z\xC3\xBCrich \xE2\x82\xAC 5\xC2\xB0",
                             "\xF0\x9F\x98\x8E smile", std::string("a\0b", 3)};

TEST(Utf8Text, EncodesAndDecodesAsTheToolkitDoes)
{
    for (const std::string& utf8 : Texts) {
        SCOPED_TRACE(utf8);
        const wxString wide = wxString::FromUTF8(utf8.data(), utf8.size());
        ASSERT_EQ(wide.utf8_string(), utf8);

        std::string encoded = "prefix ";
        AppendUtf8(encoded, wide);
        EXPECT_EQ(encoded, "prefix " + utf8);
        EXPECT_EQ(Utf8Length(wide), utf8.size());

        std::wstring decoded = L"old text, longer than any of the texts";
        DecodeUtf8(utf8.data(), utf8.size(), decoded);
        EXPECT_EQ(decoded, wide.ToStdWstring());
    }
}

TEST(Utf8Text, WhatUtf8CannotHoldBecomesTheReplacementCharacter)
{
    std::string encoded;
    AppendUtf8(encoded, char32_t(0xD800));   // a lone surrogate
    AppendUtf8(encoded, char32_t(0x110000)); // beyond Unicode
    EXPECT_EQ(encoded, "\xEF\xBF\xBD\xEF\xBF\xBD");

    // A sequence cut short at the end, and a stray continuation byte.
    std::wstring decoded;
    DecodeUtf8("a\xE2\x82", 3, decoded);
    EXPECT_EQ(decoded, L"a\uFFFD");
    DecodeUtf8("\x80z", 2, decoded);
    EXPECT_EQ(decoded, L"\uFFFDz");
}

} // namespace
