// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One open analysis, apart from any window: its grid and the sentences it is shown
// against, the edits that can be taken back, the analysis file it saves to, the
// source text it was made on, and whether it differs from what was last saved or
// opened. An exercise is the same session in exercise mode: the exercise's text is
// the session's (held once), and a correction is one more step.
//
// A session is opened by session_opening.h from any source, and saves and exports
// itself. Every edit is a named operation that becomes one step of its history,
// with the French words that name it in the Édition menu; whoever shows the grid or
// keeps a recovery copy listens instead of being kept in step by hand. A window
// shows a session and forwards the user's commands to it; the command line and the
// tests use it with no window at all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_file.h"
#include "core/analysis/analysis_kind.h"
#include "core/analysis/candidate_grid.h"
#include "core/analysis/edit_history.h"
#include "core/analysis/recovery_copy.h"
#include "core/document/proposal_rejudging.h"
#include "core/document/session_message.h"
#include "core/exercise/correction.h"
#include "core/exercise/exercise.h"
#include "core/files/file_error.h"
#include "core/text/sentence_table.h"

namespace varnelio {

// The source text an analysis is shown against, as the user named it.
struct SourceIdentity {
  std::string path;  // UTF-8
  std::uint64_t fingerprint = 0;
};

// Told of every change of a session's grid, in the order the changes happen.
class SessionListener {
 public:
  virtual ~SessionListener() = default;
  // Many rows may change at once (a fill, a whole pre-analysis, an undo).
  virtual void gridAboutToChange() {}
  virtual void gridChanged() {}
  // Row r (from 1) alone goes; the rows after it move up.
  virtual void rowAboutToBeRemoved(std::size_t /*r*/) {}
  virtual void rowRemoved(std::size_t /*r*/) {}
  // The analysis cell of row r (from 1) changed.
  virtual void analysisChanged(std::size_t /*r*/) {}
  // The history, the saved state, the analysis file or the correction changed.
  virtual void stateChanged() {}
};

// Where a session's recovery copy is kept: the copy is made from encodeRecoveryCopy
// whenever it is told of a change, and goes when the session no longer differs from
// its file.
class RecoveryKeeper {
 public:
  virtual ~RecoveryKeeper() = default;
  virtual void changed() = 0;
  virtual void discard() = 0;
};

// What the pre-analysis found, row by row, ready to become one step: the proposals
// that change, and the rows judged no noun of the kind that the user may delete.
struct PreAnalysisOutcome {
  std::vector<std::pair<std::size_t, std::optional<Proposal>>> proposals;  // rows ascending
  std::vector<std::size_t> falseRows;                                      // ascending, none with an analysis
};

class AnalysisSession {
 public:
  AnalysisSession(KindId kind, Family family);
  AnalysisSession(const AnalysisSession&) = delete;
  AnalysisSession& operator=(const AnalysisSession&) = delete;

  const AnalysisKind& kind() const { return kind_; }
  Family family() const { return family_; }
  const CandidateGrid& grid() const { return grid_; }
  const SentenceTable& sentences() const { return sentences_; }
  const EditHistory& history() const { return history_; }
  // The fingerprint of a text of several hundred megabytes takes a noticeable part
  // of its opening, and only a recovery copy needs it: it is taken the first time it
  // is asked for, from the text the session keeps (which never changes).
  const SourceIdentity& source() const;
  // The source as the user named it (an exercise's file in exercise mode), UTF-8.
  const std::string& sourcePath() const { return source_.path; }
  // The analysis file the session saves to; empty when it has none yet.
  const std::string& analysisPath() const { return analysisPath_; }
  // The grid, or the comments or name the file keeps beside it, differ from what
  // was last saved or opened.
  bool modified() const { return history_.modified() || annexChanged_; }

  void addListener(SessionListener* listener);
  void removeListener(SessionListener* listener);
  // The keeper of the recovery copy; none keeps no copy.
  void setRecoveryKeeper(RecoveryKeeper* keeper) { recovery_ = keeper; }

  // ---- Filling: what session_opening.h does for each source ----
  // A new analysis: the text cut into sentences, every sentence scanned for the kind.
  void openScan(std::string text, std::string sourcePath);
  // A new analysis with work already done on it, saved in analysisPath: the scan of
  // the text with those edits. False, with the session as it was, when they do not
  // fit the scan.
  bool openScan(std::string text, std::string sourcePath, CandidateGrid::Edits work, std::string analysisPath);
  // An analysis read from a file, shown against the text: the grid as the file has
  // it, with the comments its annex keeps.
  void openRecords(AnalysisFileContents contents, std::string text, std::string sourcePath, std::string analysisPath);
  // A recovery copy shown again. The text is the source as it is now when it is the
  // one the copy was made on, else the copy of it kept beside the copy (read only
  // then). A copy that cannot be shown leaves the session as it was. An exercise's
  // copy is shown on the exercise the session already holds.
  enum class Recovered { AsItWas, OnKeptText, SourceLost, DoesNotFit };
  Recovered openRecovered(const RecoveryCopy& copy, std::optional<std::string> currentText,
                          const std::function<std::optional<std::string>()>& keptText);

  // ---- Exercise mode ----
  // The session becomes the student's work on the exercise (its file at
  // exercisePath): the full scan of its text, the rows the teacher deleted included,
  // since telling them apart is the exercise. The text is the exercise's own.
  void openExercise(std::shared_ptr<const Exercise> exercise, std::string exercisePath);
  // Only puts the session in exercise mode, before a recovery copy is shown on it.
  void enterExerciseMode(std::shared_ptr<const Exercise> exercise, std::string exercisePath);
  // The exercise, in exercise mode; none otherwise.
  const Exercise* exercise() const { return exercise_.get(); }
  const std::shared_ptr<const Exercise>& sharedExercise() const { return exercise_; }
  // A student's copy (the rows of an analysis file) shown on the exercise's scan, as
  // the work saved back to copyPath: its rows are matched to the candidates, one no
  // row matches counting as deleted; the student's name comes with it. Refused (the
  // session as it was) when the copy says it answers another exercise, or a row
  // matches no candidate, since saving would lose it.
  std::optional<SessionMessage> openCopy(const AnalysisFileContents& copy, std::string copyPath);
  // The student's name, which the copy keeps (UTF-8); empty until given.
  const std::string& studentName() const { return studentName_; }
  void setStudentName(std::string name);
  // « Julie Martin - Les Helvètes.DAT »: the file name a named copy proposes; the
  // exercise's own name when the student or the exercise has none.
  std::string proposedCopyName() const;
  // Grades the grid as it is now and brings back, as one step that can be taken
  // back, the nouns the student deleted, so that they can be seen.
  const Correction& correctExercise(std::size_t selectedRow);
  const std::optional<Correction>& lastCorrection() const { return correction_; }
  // What the last correction said of the candidate shown in row r (from 1) of the
  // grid as it is now; none when it was not graded, or nothing was corrected yet.
  const GradedCandidate* gradedAt(std::size_t r) const;

  // ---- Edits, each a step that can be taken back ----
  // Writes the analysis into row r (from 1).
  void validate(std::size_t r, std::string_view analysis);
  // Deletes rows (from 1, any order) as one step; returns the row to select after
  // it (0: none left).
  std::size_t deleteRows(std::vector<std::size_t> rows);
  std::size_t deleteRow(std::size_t r) { return deleteRows({r}); }
  // The pre-analysis as one step: its proposals shown at once; then, when it found
  // false candidates and confirmDeletion (asked with the proposals showing) says
  // yes, their deletion, in the same step. Returns whether they were deleted.
  bool applyPreAnalysis(const PreAnalysisOutcome& outcome, std::size_t selectedRow,
                        const std::function<bool()>& confirmDeletion);
  // Keeps what a pre-analysis judged (judged: by row of the grid as it is now, with
  // the judge that gave it), so that each validation and deletion judges the open
  // rows of its form again in its own step; judges at once the rows the teacher
  // answered before. Call it before applyPreAnalysis, with its judgements.
  void startRejudging(std::shared_ptr<const NounJudge> judge, RowJudgements& judged) {
    rejudging_.start(std::move(judge), kind_, grid_, judged);
  }
  // Turns every "sûr" proposal of a row without analysis into its analysis, as one
  // step; returns how many (no step when none).
  std::size_t acceptSureProposals(std::size_t selectedRow);
  // Takes back / does again the last step; returns it (nullptr when there is none).
  const EditStep* undo();
  const EditStep* redo();
  // What undo / redo would take back or do again, as the Édition menu names it
  // ("la suppression de “Romae”"), UTF-8; empty when there is nothing.
  std::string undoCaption() const;
  std::string redoCaption() const;

  // ---- The teacher's comments ----
  // A comment belongs to a candidate, found again by its sentence, form and place
  // among the rows of that form in the sentence: it survives deletions and goes
  // into an exercise made from the grid. Texts are UTF-8.
  const std::vector<CandidateComment>& comments() const { return comments_; }
  // The comment on row r (from 1); empty when none.
  std::string_view commentAt(std::size_t r) const;
  // Sets (or with an empty text, removes) the comment on row r.
  void setComment(std::size_t r, std::string text);
  // The comments on the rows of the grid as it is now, by row (ascending).
  std::vector<std::pair<std::size_t, std::string_view>> commentedRows() const;
  // The comments on candidates no row of the grid shows now (deleted after the
  // teacher commented them: « pronom relatif, à supprimer »).
  std::vector<CandidateComment> commentsOnNoRow() const;

  // ---- Files ----
  // Writes the grid to its analysis file / to path (which becomes its file), the old
  // file replaced only once the new one is complete; marks the session saved.
  std::optional<FileError> save();
  std::optional<FileError> saveAs(const std::string& path);
  // Writes the grid as a tab-separated table for a spreadsheet, atomically. An
  // export is no analysis file: the session stays as modified as it was.
  std::optional<FileError> exportTo(const std::string& path) const;
  // Whether a write of something else (an export, an exercise) at path would lose
  // analyses: the session's own file, or any file that reads as analysis records.
  bool holdsAnalyses(const std::string& path) const;
  // The user gave up the changes: no recovery copy stays.
  void discardChanges();
  // The recovery copy of the session as it is now.
  std::string encodeRecoveryCopy(std::int64_t copiedAt) const;

 private:
  template <typename F>
  void notify(F f) {
    for (SessionListener* l : listeners_) f(*l);
  }
  // Keeps a step that has been done on the grid.
  void commit(EditStep step);
  // The proposals of the open rows of these forms judged again from the answers
  // the grid now holds, in the step that answered them.
  void rejudgeOpenRows(EditStep& step, const std::vector<std::uint32_t>& forms);
  void afterStep();
  void replaceContents(const std::function<void()>& fill);
  void afterOpening(std::string sourcePath, std::string analysisPath);
  // What the analysis file keeps beside the records.
  AnalysisAnnex annex() const;
  CandidateComment commentKeyOf(std::size_t r) const;
  // The rows of a scan of the session's text: the exercise's scan in exercise mode.
  SentenceTable scanText(std::string text, CandidateGrid& grid) const;

  const AnalysisKind& kind_;
  const Family family_;
  CandidateGrid grid_;
  SentenceTable sentences_;
  EditHistory history_;
  mutable SourceIdentity source_;
  mutable bool fingerprinted_ = false;  // source_.fingerprint is the text's
  std::string analysisPath_;
  std::shared_ptr<const Exercise> exercise_;
  std::string studentName_;
  std::vector<CandidateComment> comments_;  // by sentence, form and occurrence
  bool annexChanged_ = false;
  std::optional<Correction> correction_;
  ProposalRejudging rejudging_;
  std::vector<SessionListener*> listeners_;
  RecoveryKeeper* recovery_ = nullptr;
};

}  // namespace varnelio
