#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

/// A test name made of the words of `text`: letters and digits kept, each word begun with a
/// capital, other marks dropped ("keeps scale 0.5" becomes "KeepsScale0_5": a point between
/// digits becomes "_", a minus sign before a number "Minus").
inline std::string TestNameOf(const std::string& text) {
    std::string name;
    bool newWord = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool digitNext =
            i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        const bool afterDigit =
            !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) && !newWord;
        if (c == '-' && digitNext && !afterDigit) {
            name += "Minus";
            newWord = false;
        } else if (std::isalnum(c)) {
            if (newWord && std::isdigit(c) && !name.empty() &&
                std::isdigit(static_cast<unsigned char>(name.back()))) {
                name += '_';  // two numbers apart stay apart
            }
            name += newWord ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            newWord = false;
        } else if ((c == '.' || c == '-') && afterDigit && digitNext) {
            name += '_';
        } else {
            newWord = true;
        }
    }
    return name.empty() ? "Unnamed" : name;
}

/// A test name for a line of code or script: its marks spelt out ("print @Camera." becomes
/// "PrintAtCameraDot"), so lines that differ only in marks keep apart.
inline std::string TestNameOfCode(const std::string& code) {
    std::string words;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const bool betweenDigits = i > 0 && i + 1 < code.size() &&
                                   std::isdigit(static_cast<unsigned char>(code[i - 1])) &&
                                   std::isdigit(static_cast<unsigned char>(code[i + 1]));
        switch (c) {
            case '@':
                words += " at ";
                break;
            case ':':
                words += " colon ";
                break;
            case '/':
                words += " slash ";
                break;
            case '"':
                words += " quote ";
                break;
            case '.':
                words += betweenDigits ? "." : " dot ";
                break;
            default:
                words += c;
        }
    }
    return TestNameOf(words);
}

/// Names each case of a parameterised test after what it says of itself (its PrintTo).
struct NamedAsPrinted {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return TestNameOf(::testing::PrintToString(info.param));
    }
};
