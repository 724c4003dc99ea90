// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Big5.h"
#include "data/Passages.h"
#include "data/Simplified.h"

#include <gtest/gtest.h>

namespace {

// Checks the lookup from a traditional character to its Simplified form in two passes: chosen
// characters with known answers, then the characters of the decoded passage lines. Both passes
// read 0 as "no different form", so a character that is the same in both scripts must give 0 and
// not itself.
struct Case {
    char32_t traditional;
    char32_t simplified;  // 0: no Simplified form known
    const char* why;
};

TEST(Simplified, PassageCharactersMapAsOpenCCSays) {
    const Case cases[] = {
        {U'東', U'东', "the character the learner's fcitx5 table gives instead"},
        {U'們', U'们', "a common one"},
        {U'於', U'于', "merged with another Simplified character"},
        {U'後', U'后', "merged too"},
        {U'學', U'学', "a component simplified"},
        {U'的', 0, "the same in both scripts"},
        {U'东', 0, "already Simplified"},
        {U'a', 0, "not Chinese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(simplifiedFormOf(c.traditional), c.simplified);
        if (c.simplified) {
            EXPECT_TRUE(isSimplifiedFormOf(c.simplified, c.traditional));
            EXPECT_FALSE(isSimplifiedFormOf(c.traditional, c.traditional)) << "the right character is no Simplified form";
            EXPECT_FALSE(isSimplifiedFormOf(c.traditional, c.simplified)) << "the mapping goes one way";
        }
    }
    // 的 looks up to 0, so simply comparing the lookup with the first argument would call this pair
    // a match; 0 must not count as a form.
    EXPECT_FALSE(isSimplifiedFormOf(0, U'的'));
}

// The table is written for the passages' characters; every one of them is covered and no pair
// maps a character onto itself.
TEST(Simplified, EveryPassageCharacterIsLookedUp) {
    int withForm = 0;
    for (int n = 0; n < passageLineCount(); ++n)
        for (char32_t c : big5::decode(passageLine(n)).toUcs4()) {
            const char32_t s = simplifiedFormOf(c);
            EXPECT_NE(s, c);
            withForm += s ? 1 : 0;
        }
    // An empty table would pass the loop above with 0 for each character; this floor makes that
    // fail.
    EXPECT_GT(withForm, 50);
    EXPECT_EQ(simplifiedFormOf(U'龜'), 0u) << "a character outside the passages is not in the table";
}

}  // namespace
