// SPDX-License-Identifier: GPL-3.0-or-later
// A family longer than its room is cut after a whole member, never inside a word.
#include "core/dictionaries/word_family_text.h"

#include <gtest/gtest.h>

namespace varnelio {
namespace {

TEST(JoinFamily, KeepsWholeMembersWithinTheWidth) {
  const std::vector<std::string> members{"domina", "dominor", "dominium", "dominatio"};
  struct Case {
    std::size_t width;
    std::string joined;
  };
  for (const Case& c : {Case{100, "domina, dominor, dominium, dominatio"}, Case{35, "domina, dominor, dominium"},
                        Case{25, "domina, dominor, dominium"}, Case{24, "domina, dominor"}, Case{6, "domina"},
                        Case{5, ""}}) {
    EXPECT_EQ(joinFamily(members, c.width), c.joined) << c.width;
  }
  // A shorter member after one that does not fit is not taken: the order stays the
  // order of usefulness.
  EXPECT_EQ(joinFamily({"aquarius", "aquaeductus", "aqua"}, 20), "aquarius");
  EXPECT_EQ(joinFamily({"", "aqua", ""}, 20), "aqua");
}

// What a cell shows, measured here in bytes: whole members and the mark, or the
// whole family when it fits.
TEST(FamilyWithin, CutsAfterAWholeMember) {
  const auto within = [](std::size_t room) {
    return [room](std::string_view text) { return text.size() <= room; };
  };
  const std::string family = "domaine, dominer, domination";
  struct Case {
    std::size_t room;
    std::string shown;
  };
  for (const Case& c : {Case{100, family}, Case{28, family}, Case{27, "domaine, dominer..."},
                        Case{19, "domaine, dominer..."}, Case{18, "domaine..."}, Case{10, "domaine..."},
                        Case{3, "domaine..."}}) {
    const std::string shown = familyWithin(family, "...", within(c.room));
    EXPECT_EQ(shown, c.shown) << c.room;
  }
  // The blanks around the field are not part of it; a single member is shown whole
  // (the cell clips it) rather than cut.
  EXPECT_EQ(familyWithin("  eau  ", "...", within(3)), "eau");
  EXPECT_EQ(familyWithin("aquaeductus", "...", within(4)), "aquaeductus");
  EXPECT_EQ(familyWithin("   ", "...", within(4)), "");
}

}  // namespace
}  // namespace varnelio
