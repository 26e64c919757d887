// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way to open a session, whatever it comes from: a new scan of a text, an
// analysis file shown against its text, a recovery copy, an exercise to answer, a
// student's copy of one. Each returns the open session, with what to tell the user
// once it shows, or why it could not be opened, in French. The windows and the
// command line open through here and read no file themselves.
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/analysis/analysis_kind.h"
#include "core/analysis/candidate_grid.h"
#include "core/analysis/recovery_copy.h"
#include "core/document/analysis_session.h"
#include "core/document/session_message.h"
#include "core/exercise/exercise.h"

namespace varnelio {

// A new analysis of the text at textPath.
struct NewAnalysis {
  KindId kind;
  std::string textPath;
};
// The analysis file at analysisPath, shown against the text at textPath.
struct SavedAnalysis {
  KindId kind;
  std::string textPath;
  std::string analysisPath;
};
// A recovery copy, with the copy of its text kept beside it (read only when the
// source changed or went). The copy of an exercise's work comes back on the
// exercise while its file is still that exercise.
struct RecoveredAnalysis {
  RecoveryCopy copy;
  std::string keptTextPath;
};
// The exercise at exercisePath, to be answered from the start.
struct ExerciseToAnswer {
  std::string exercisePath;
};
// A student's copy (an analysis file) of the exercise at exercisePath.
struct StudentCopy {
  std::string exercisePath;
  std::string copyPath;
};
using SessionSource = std::variant<NewAnalysis, SavedAnalysis, RecoveredAnalysis, ExerciseToAnswer, StudentCopy>;

struct OpenedSession {
  std::unique_ptr<AnalysisSession> session;
  std::optional<SessionMessage> notice;  // to tell once it shows: it opened, but…
};
using OpenOutcome = std::variant<OpenedSession, SessionMessage>;

OpenOutcome openSession(const SessionSource& source);

// ---- The files a session is opened from, one rule for the windows and the command line ----

// The exercise at path, or why it cannot be opened ("L'exercice ne peut pas être
// ouvert.", the file, the reason).
std::variant<std::shared_ptr<const Exercise>, SessionMessage> readExerciseToAnswer(const std::string& path);

// A student's copy: an analysis file whose bytes read as records. Refused when it
// cannot be read or is no analysis file.
struct CopyRefusal {
  enum class Why { Unreadable, NotAnalyses };
  Why why;
  FileError error;  // the path, and for an unreadable file the system's reason
  bool wholeRecords = true;  // its length is a multiple of a record's
};
std::variant<AnalysisFileContents, CopyRefusal> readStudentCopy(const std::string& path);
// The refusal as a window words it.
SessionMessage describe(const CopyRefusal& refusal);

}  // namespace varnelio
