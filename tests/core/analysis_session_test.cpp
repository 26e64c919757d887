// SPDX-License-Identifier: GPL-3.0-or-later
// An analysis session with no window: its edits as steps, what it tells those who
// listen, whether it differs from its file, and its recovery copy.
#include "core/document/analysis_session.h"

#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

// Scanned for the accusative singular, this text gives five candidates, numbered 1 to 5 in reading
// order. Several tests reuse it so that its fingerprint and size can be compared with what a
// session or a recovery copy records.
constexpr const char* kText = "Puella rosam amat. Dominam video et servum. Templum portam.";

// Writes down every change in the order it is told.
struct Recorder final : SessionListener, RecoveryKeeper {
  // Each callback, whether from the listener or the keeper, pushes one tag into this single
  // vector. A test can then check their relative order, such as "analysis 2" coming before "copy"
  // and "copy" before "state".
  std::vector<std::string> heard;
  void gridAboutToChange() override { heard.push_back("about"); }
  void gridChanged() override { heard.push_back("changed"); }
  void rowAboutToBeRemoved(std::size_t r) override { heard.push_back("remove " + std::to_string(r)); }
  void rowRemoved(std::size_t r) override { heard.push_back("removed " + std::to_string(r)); }
  void analysisChanged(std::size_t r) override { heard.push_back("analysis " + std::to_string(r)); }
  void stateChanged() override { heard.push_back("state"); }
  // The keeper's two callbacks are tagged "copy" and "no copy". Each expectation then reads as
  // whether a step left the session away from, or back at, the state of its file, as the undo and
  // save checks show.
  void changed() override { heard.push_back("copy"); }
  void discard() override { heard.push_back("no copy"); }
};

// Renders each row as "number:form:analysis", walking the 1-based rows up to candidateCount. An
// empty analysis leaves a trailing colon, as in "1:rosam:", so whole grids can be compared as
// vectors.
std::vector<std::string> forms(const AnalysisSession& s) {
  std::vector<std::string> out;
  for (std::size_t r = 1; r <= s.grid().candidateCount(); ++r)
    out.push_back(std::to_string(s.grid().number(r)) + ":" + std::string(s.grid().form(r)) + ":" +
                  std::string(s.grid().analysis(r)));
  return out;
}

TEST(AnalysisSession, EditsAreStepsThatComeBackAndTellWhatChanged) {
  AnalysisSession session(KindId::AccSg, Family::New);
  Recorder r;
  session.addListener(&r);
  session.setRecoveryKeeper(&r);
  // Opening a scan resets the whole grid, hence "about" then "changed", then "state". The keeper
  // hears nothing because a freshly opened session is not modified.
  session.openScan(kText, "/textes/puella.txt");
  EXPECT_EQ(r.heard, (std::vector<std::string>{"about", "changed", "state"}));
  EXPECT_EQ(session.source().path, "/textes/puella.txt");
  EXPECT_EQ(session.source().fingerprint, textFingerprint(kText));
  EXPECT_FALSE(session.modified());
  const auto scanned = forms(session);
  ASSERT_EQ(scanned, (std::vector<std::string>{"1:rosam:", "2:Dominam:", "3:servum:", "4:Templum:", "5:portam:"}));

  r.heard.clear();
  // The analysis is typed with trailing blanks; the later expectation on the Dominam row shows
  // they are dropped when stored.
  session.validate(2, "1 d\xE9" "cl. acc. sg. [AA00C]   ");
  // An analysis edit keeps the grid's shape, so listeners hear only the changed row, then the
  // keeper hears, then the state.
  EXPECT_EQ(r.heard, (std::vector<std::string>{"analysis 2", "copy", "state"}));
  EXPECT_TRUE(session.modified());
  r.heard.clear();
  EXPECT_EQ(session.deleteRow(5), 4u);  // the last row: the new last is selected
  // A deletion is announced per row, "remove 5" before and "removed 5" after, not as a whole-grid
  // reset.
  EXPECT_EQ(r.heard, (std::vector<std::string>{"remove 5", "removed 5", "copy", "state"}));
  // Deleting the first row returns 1, the row that now holds the former second.
  EXPECT_EQ(session.deleteRow(1), 1u);
  EXPECT_EQ(forms(session), (std::vector<std::string>{"1:Dominam:1 d\xE9" "cl. acc. sg. [AA00C]", "2:servum:",
                                                      "3:Templum:"}));
  EXPECT_EQ(session.deleteRow(9), 0u);  // no such row: nothing done
  // The history's next undo is a deletion. The count of undos below shows that the delete of row 9
  // added no step of its own.
  EXPECT_EQ(session.history().nextUndo()->kind(), EditKind::Deletion);

  // Back to the scan, step by step, then forward again to the same rows.
  const auto edited = forms(session);
  r.heard.clear();
  // Undo hands back the step it undid. Undoing a deletion resets the whole grid ("about",
  // "changed") rather than reinserting one row, and the session still differs from its opening,
  // hence "copy".
  EXPECT_EQ(session.undo()->selectedBefore(), 1u);
  EXPECT_EQ(r.heard, (std::vector<std::string>{"about", "changed", "copy", "state"}));
  session.undo();
  r.heard.clear();
  // The third undo takes back the validation, the first edit, so the session is as opened and the
  // keeper is told "no copy" instead of "copy".
  session.undo();
  EXPECT_EQ(r.heard, (std::vector<std::string>{"about", "changed", "no copy", "state"}));  // as opened
  // Three edits took three undos, so the fourth finds nothing: the delete of row 9 recorded no
  // step.
  EXPECT_EQ(session.undo(), nullptr);
  EXPECT_EQ(forms(session), scanned);
  EXPECT_FALSE(session.modified());
  // redo returns null once nothing is left to redo, so this loop replays all three steps in order.
  while (session.redo()) {
  }
  EXPECT_EQ(forms(session), edited);
  EXPECT_TRUE(session.modified());

  // Saved: no copy left, and the session knows its file.
  r.heard.clear();
  testing::TempDir dir;
  // saveAs returns an empty optional on success; an error would make has_value true.
  ASSERT_FALSE(session.saveAs(dir.file("puella.DAT")).has_value());
  // Saving changes no rows, so listeners hear only the state, and the keeper drops its copy.
  EXPECT_EQ(r.heard, (std::vector<std::string>{"no copy", "state"}));
  EXPECT_FALSE(session.modified());
  EXPECT_EQ(session.analysisPath(), dir.file("puella.DAT"));
  session.undo();
  // Being modified is measured against the state last saved, not the one first opened: one undo
  // away from the save is already a difference.
  EXPECT_TRUE(session.modified());  // differs from the file now

  session.removeListener(&r);
  r.heard.clear();
  // Redo returns to the saved state, so the keeper hears "no copy". No "state" tag appears because
  // the only listener was removed.
  session.redo();
  EXPECT_EQ(r.heard, (std::vector<std::string>{"no copy"}));  // the keeper still hears, the listener no more
}

// The fingerprint is taken when first asked for: each opening's is its own text's,
// whether or not the one before was asked for, and a recovery copy carries it.
TEST(AnalysisSession, TheSourceFingerprintIsThatOfTheTextOpenedLast) {
  AnalysisSession session(KindId::AccSg, Family::New);
  const std::string other = "Agricola terram arat.";
  session.openScan(kText, "/textes/puella.txt");
  EXPECT_EQ(session.source().fingerprint, textFingerprint(kText));
  // The second opening replaces the first. Its fingerprint must be that of the new text, even
  // though the first one was already computed.
  session.openScan(other, "/textes/agricola.txt");
  EXPECT_EQ(session.source().fingerprint, textFingerprint(other));
  // A one-row grid, as if read from an analysis file, is opened over kText after the scan of the
  // other text.
  CandidateGrid rows;
  rows.appendCandidate("rosam", 1);
  session.openRecords(rows, kText, "/textes/puella.txt", "/analyses/puella.DAT");
  // This edit makes the session differ from its file before its recovery copy is encoded.
  session.validate(1, "a");
  const auto decoded = decodeRecoveryCopy(session.encodeRecoveryCopy(0));
  // decodeRecoveryCopy returns a variant; get_if gives null unless it holds a RecoveryCopy.
  const auto* copy = std::get_if<RecoveryCopy>(&decoded);
  ASSERT_NE(copy, nullptr);
  // The copy carries the fingerprint of kText, opened last through openRecords, not that of the
  // earlier scan of "other". It also carries the byte size of that same text.
  EXPECT_EQ(copy->header.sourceFingerprint, textFingerprint(kText));
  EXPECT_EQ(copy->header.sourceSize, std::string_view(kText).size());
}

TEST(AnalysisSession, APreAnalysisIsOneUndoWithItsDeletions) {
  AnalysisSession session(KindId::AccSg, Family::New);
  session.openScan(kText, "t.txt");
  PreAnalysisOutcome outcome;
  // One proposal for row 1, and rows 2 and 3 judged false.
  outcome.proposals = {{1, Proposal{1, JudgementLevel::Sure, 97}}};
  outcome.falseRows = {2, 3};
  // The question about the deletions is asked with the proposals already showing.
  bool proposalShownWhenAsked = false;
  // The callback stands for the question about deleting the false rows. It records whether row 1's
  // proposal is already in the grid when asked, and returning true accepts the deletions.
  EXPECT_TRUE(session.applyPreAnalysis(outcome, 1, [&] {
    proposalShownWhenAsked = session.grid().proposal(1) != nullptr;
    return true;
  }));
  EXPECT_TRUE(proposalShownWhenAsked);
  // Five scanned rows less the two false ones leave three.
  EXPECT_EQ(session.grid().candidateCount(), 3u);
  EXPECT_EQ(session.undoCaption(), "la pr\xC3\xA9-analyse");
  ASSERT_NE(session.grid().proposal(1), nullptr);
  // A single undo takes back both the deletions and the proposal, and the session is again as
  // opened.
  session.undo();
  EXPECT_EQ(session.grid().candidateCount(), 5u);
  EXPECT_EQ(session.grid().proposal(1), nullptr);
  EXPECT_FALSE(session.modified());
}

TEST(AnalysisSession, RecoveryCopyComesBackOnTheTextItWasMadeOn) {
  AnalysisSession session(KindId::AblPl, Family::Existing);
  CandidateGrid rows;
  rows.appendCandidate("servis", 2);
  rows.appendCandidate("portis", 3);
  session.openRecords(std::move(rows), kText, "t.txt", "/a/b.DAT");
  EXPECT_EQ(session.analysisPath(), "/a/b.DAT");
  // An edit on the second row, so the copy holds something beyond the opened records.
  session.validate(2, "2 d\xE9" "cl.");
  const auto copy = decodeRecoveryCopy(session.encodeRecoveryCopy(1765400000));
  ASSERT_TRUE(std::holds_alternative<RecoveryCopy>(copy));
  // The header brings back kind, family and analysis path; the loop below builds each fresh
  // session from the first two.
  const RecoveryHeader& header = std::get<RecoveryCopy>(copy).header;
  EXPECT_EQ(header.kind, KindId::AblPl);
  EXPECT_EQ(header.family, Family::Existing);
  EXPECT_EQ(header.analysisPath, "/a/b.DAT");

  struct Case {
    const char* name;
    std::optional<std::string> current, kept;
    AnalysisSession::Recovered outcome;
  };
  // current is the text now found at the source, and kept is the text stored with the copy; an
  // absent optional means the text is gone. kText matches the copy's fingerprint, while the other
  // strings do not.
  for (const Case& c : {Case{"as it was", kText, std::nullopt, AnalysisSession::Recovered::AsItWas},
                        Case{"text changed, copy kept", "autre texte.", kText, AnalysisSession::Recovered::OnKeptText},
                        Case{"text gone, copy kept", std::nullopt, kText, AnalysisSession::Recovered::OnKeptText},
                        Case{"both gone", std::nullopt, std::nullopt, AnalysisSession::Recovered::SourceLost},
                        Case{"both changed", "x.", "y.", AnalysisSession::Recovered::SourceLost}}) {
    SCOPED_TRACE(c.name);
    AnalysisSession back(header.kind, header.family);
    int keptReads = 0;
    // The kept text is fetched through the callback only when the current text does not match, as
    // keptReads checks; AsItWas needs no read.
    const auto outcome = back.openRecovered(std::get<RecoveryCopy>(copy), c.current, [&] {
      ++keptReads;
      return c.kept;
    });
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(keptReads, c.outcome == AnalysisSession::Recovered::AsItWas ? 0 : 1);  // read only when needed
    if (c.outcome == AnalysisSession::Recovered::SourceLost) {
      // On a lost source the new session is left empty, not half filled.
      EXPECT_TRUE(back.grid().empty());  // left as it was
      continue;
    }
    // Rebuilt on either text, the rows equal those of the session the copy was made from, the
    // validated row included.
    EXPECT_EQ(forms(back), forms(session));
    EXPECT_TRUE(back.modified());  // nothing of it is saved
    // The recovered session names the same analysis file as the session the copy was made from.
    EXPECT_EQ(back.analysisPath(), "/a/b.DAT");
  }
}

TEST(AnalysisSession, ACopyThatDoesNotFitItsTextLeavesTheSessionAsItWas) {
  AnalysisSession made(KindId::AccSg, Family::New);
  made.openScan(kText, "t.txt");
  // One deletion, so the copy carries an edit to replay.
  made.deleteRow(5);
  const auto copy = std::get<RecoveryCopy>(decodeRecoveryCopy(made.encodeRecoveryCopy(0)));
  AnalysisSession other(KindId::AccSg, Family::New);
  // The same fingerprint cannot be forged here: a copy whose deletions go beyond the
  // scan stands for one made on another text.
  RecoveryCopy beyond = copy;
  // The replayed deletion names row 40, while the scan of kText has five rows, so the edits cannot
  // be applied.
  beyond.edits.deleted = {40};
  // The current text matches, so the empty callback is not needed. The outcome is DoesNotFit
  // rather than a partial grid.
  EXPECT_EQ(other.openRecovered(beyond, std::string(kText), {}), AnalysisSession::Recovered::DoesNotFit);
  // The failed replay leaves the session as it was before: empty.
  EXPECT_TRUE(other.grid().empty());
}

// What can be the records of an analysis file, whoever wrote them, and what cannot.
TEST(AnalysisFile, ReadsAsRecordsOnlyWhatCanBeRecords) {
  CandidateGrid grid;
  grid.appendCandidate("rosam", 1);
  grid.appendCandidate("Rosam", 12);
  // An analysis holding a CRLF and a tab still yields a file that reads as records, per the first
  // case below.
  grid.validate(1, "1 d\xE9" "cl.\r\nsur deux lignes\tet un tab");
  const std::string file = encodeAnalysisFile(grid);
  std::string blanksAroundNumber = file;
  // The test takes bytes 2 to 8 as the first record's sentence-number field and rewrites it as
  // "12" with blanks on both sides, in the same seven bytes.
  blanksAroundNumber.replace(2, 7, "  12   ");
  std::string nulPadded = file;
  // From byte 14, just past the five bytes of "rosam" that start at byte 9, up to byte 108, the
  // first record's padding becomes zero bytes.
  for (std::size_t i = 9 + 5; i < 109; ++i) nulPadded[i] = '\0';
  std::string controlInForm = file;
  // Byte 11 falls inside "rosam".
  controlInForm[9 + 2] = '\x01';
  std::string wordAsNumber = file;
  wordAsNumber.replace(2, 7, "Gallia ");
  // A tab-separated export of the same rows, with its header line, must not pass as records.
  const std::string exportBytes = "N\xB0\tN\xB0 phrase\tForme(s)\tAnalyse(s)\r\n1\t1\trosam\t\r\n2\t12\tRosam\t\r\n";
  std::string text;
  while (text.size() < 2000) text += "Gallia est omnis divisa in partes tres. ";
  struct Case {
    const char* name;
    std::string bytes;
    bool records;
  };
  // Empty input, blanks only and a file cut 200 bytes after the first 369 are accepted. Control
  // bytes, a word in a number field, an export and plain text, long or six bytes, are refused.
  for (const Case& c : {Case{"written by the program", file, true},
                        Case{"empty: no row", "", true},
                        Case{"a short last record", file.substr(0, 369 + 200), true},
                        Case{"blanks only", std::string(100, ' '), true},
                        Case{"blanks around the sentence number", blanksAroundNumber, true},
                        Case{"fields padded with zero bytes", nulPadded, true},
                        Case{"a control byte in a form", controlInForm, false},
                        Case{"a word for a sentence number", wordAsNumber, false},
                        Case{"an export", exportBytes, false},
                        Case{"a Latin text", text, false},
                        Case{"a text cut short", text.substr(0, 6), false}}) {
    EXPECT_EQ(readsAsAnalysisRecords(c.bytes), c.records) << c.name;
  }
}

}  // namespace
}  // namespace varnelio
