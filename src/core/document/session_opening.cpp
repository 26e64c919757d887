// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/session_opening.h"

#include <algorithm>
#include <filesystem>

#include "core/analysis/analysis_file.h"
#include "core/analysis/analysis_record.h"
#include "core/document/session_texts.h"
#include "core/exercise/exercise_file.h"
#include "core/files/source_file.h"
#include "core/text/cp1252.h"

namespace varnelio {
namespace {

// The source text, or why it cannot be analysed: an empty file has nothing to show.
std::variant<std::string, SessionMessage> readText(const std::string& path) {
  // The path is left empty, so both refusals below show the text and a reason but no line for the
  // file. The tone is not given, so it stays the default Warning.
  static constexpr const char* kSourceUnreadable = "Le fichier source ne peut pas \xC3\xAA" "tre lu.";
  auto read = readSourceText(path);
  if (auto* error = std::get_if<FileError>(&read)) return SessionMessage{kSourceUnreadable, {}, error->reason};
  // Only a successful read reaches this test. An empty text is refused here rather than opened as
  // a session with nothing to scan.
  if (std::get<std::string>(read).empty()) return SessionMessage{kSourceUnreadable, {}, "Le fichier est vide."};
  return std::move(std::get<std::string>(read));
}

// Unlike readText, any read error becomes nullopt and its reason is dropped, and an empty file
// comes back as an empty string. Recovery treats a missing text as a case to handle, not as a
// message.
std::optional<std::string> readTextIfAny(const std::string& path) {
  auto read = readSourceText(path);
  if (auto* text = std::get_if<std::string>(&read)) return std::move(*text);
  return std::nullopt;
}

// The case is ignored, so "X.EXO" counts. A path with no extension gives an empty string, which
// never matches.
bool hasExerciseExtension(const std::string& path) {
  return cp1252::equalsIgnoringCase(std::filesystem::path(path).extension().string(), ".exo");
}

// A new scan is refused, in the Plain tone, when it finds no candidate. A text that opens always
// opens with no notice.
OpenOutcome openNew(const NewAnalysis& source) {
  auto text = readText(source.textPath);
  if (auto* problem = std::get_if<SessionMessage>(&text)) return std::move(*problem);
  auto session = std::make_unique<AnalysisSession>(source.kind, Family::New);
  session->openScan(std::move(std::get<std::string>(text)), source.textPath);
  if (session->grid().empty()) {
    std::string words = "Aucune forme candidate n'a \xC3\xA9t\xC3\xA9 trouv\xC3\xA9" "e dans ce texte.";
    // The second line is added only when the scanned sentences hold no '.' at all. That is the one
    // cause of an empty grid this code can point to.
    if (session->sentences().text().find('.') == std::string::npos)
      words += "\nLe texte ne contient aucun point : seules les phrases termin\xC3\xA9" "es par un point sont analys\xC3\xA9" "es.";
    return SessionMessage::plain(std::move(words));
  }
  return OpenedSession{std::move(session), std::nullopt};
}

// The analysis file is checked before the text. If both are bad, the user hears about the analysis
// file, with its path on a line of its own.
OpenOutcome openSaved(const SavedAnalysis& source) {
  auto read = openAnalysisFile(source.analysisPath);
  if (auto* error = std::get_if<FileError>(&read))
    return SessionMessage{"Le fichier d'analyse ne peut pas \xC3\xAA" "tre lu.", source.analysisPath, error->reason};
  if (std::holds_alternative<NotAnalysisRecords>(read)) return notAnalysesMessage(source.analysisPath);
  auto text = readText(source.textPath);
  if (auto* problem = std::get_if<SessionMessage>(&text)) return std::move(*problem);
  auto session = std::make_unique<AnalysisSession>(source.kind, Family::Existing);
  session->openRecords(std::move(std::get<AnalysisFileContents>(read)), std::move(std::get<std::string>(text)),
                       source.textPath, source.analysisPath);
  std::optional<SessionMessage> notice;
  // An empty analysis file is not refused: the session opens, and the Plain notice is shown once
  // it is up.
  if (session->grid().empty()) notice = SessionMessage::plain("Ce fichier ne contient aucune analyse.");
  return OpenedSession{std::move(session), std::move(notice)};
}

// The session is built from the header's kind and family before the outcome is known. It is
// discarded when the outcome refuses the recovery.
OpenOutcome openRecovered(const RecoveredAnalysis& source) {
  const RecoveryHeader& header = source.copy.header;
  auto session = std::make_unique<AnalysisSession>(header.kind, header.family);
  // The work of an exercise names its exercise file as its source: while that file
  // is still the same exercise, the work comes back in exercise mode. Otherwise it
  // comes back as an ordinary analysis of the text kept beside the copy.
  bool onExercise = false;
  // Exercise mode needs every test to pass: the .exo extension, a readable file, the same kind,
  // and a text fingerprint equal to the header's. Any failure falls back quietly to an ordinary
  // analysis, with no message.
  if (hasExerciseExtension(header.sourcePath)) {
    auto read = readExerciseFile(header.sourcePath);
    if (auto* exercise = std::get_if<Exercise>(&read);
        exercise && exercise->kindId() == header.kind && textFingerprint(exercise->text()) == header.sourceFingerprint) {
      session->enterExerciseMode(std::make_shared<const Exercise>(std::move(*exercise)), header.sourcePath);
      onExercise = true;
    }
  }
  const std::string name = fileNameOf(header.sourcePath);
  // In exercise mode no source text is passed, since the exercise supplies it. The kept copy is
  // passed as a callable, so the session decides whether that file is read at all.
  const AnalysisSession::Recovered outcome =
      session->openRecovered(source.copy, onExercise ? std::nullopt : readTextIfAny(header.sourcePath),
                             [&] { return readTextIfAny(source.keptTextPath); });
  // SourceLost and DoesNotFit refuse, and the session is destroyed on return. OnKeptText opens
  // with a warning notice. AsItWas opens silently.
  switch (outcome) {
    case AnalysisSession::Recovered::SourceLost:
      return SessionMessage::warning("Les analyses retrouv\xC3\xA9" "es ne peuvent pas \xC3\xAA" "tre rouvertes : leur texte source \xC2\xAB " +
                                     name + " \xC2\xBB a chang\xC3\xA9 ou a disparu, et sa copie manque.");
    case AnalysisSession::Recovered::DoesNotFit:
      return SessionMessage::warning("Les analyses retrouv\xC3\xA9" "es ne peuvent pas \xC3\xAA" "tre rouvertes : leur copie ne "
                                     "correspond pas au texte source \xC2\xAB " + name + " \xC2\xBB.");
    case AnalysisSession::Recovered::OnKeptText:
      return OpenedSession{std::move(session),
                           SessionMessage::warning("Le texte source \xC2\xAB " + name +
                                                   " \xC2\xBB a chang\xC3\xA9 ou a disparu depuis : les analyses retrouv\xC3\xA9" "es "
                                                   "sont montr\xC3\xA9" "es avec le texte tel qu'il \xC3\xA9tait alors.")};
    case AnalysisSession::Recovered::AsItWas:
      break;
  }
  return OpenedSession{std::move(session), std::nullopt};
}

// The student starts on the exercise: the session, or why there is nothing to answer.
std::variant<std::unique_ptr<AnalysisSession>, SessionMessage> startExercise(const std::string& path) {
  // Both openExercise and openCopy start here. The exercise is answered from scratch, which is why
  // the family is New.
  auto read = readExerciseToAnswer(path);
  if (auto* problem = std::get_if<SessionMessage>(&read)) return std::move(*problem);
  auto& exercise = std::get<std::shared_ptr<const Exercise>>(read);
  auto session = std::make_unique<AnalysisSession>(exercise->kindId(), Family::New);
  session->openExercise(std::move(exercise), path);
  // An exercise whose key marks no candidate in its text leaves nothing to answer. It is refused
  // in the Plain tone.
  if (session->grid().empty()) return SessionMessage::plain("Cet exercice ne contient aucune forme candidate.");
  return session;
}

OpenOutcome openExercise(const ExerciseToAnswer& source) {
  auto started = startExercise(source.exercisePath);
  if (auto* problem = std::get_if<SessionMessage>(&started)) return std::move(*problem);
  return OpenedSession{std::move(std::get<std::unique_ptr<AnalysisSession>>(started)), std::nullopt};
}

// The exercise is opened first, so its errors take precedence over the copy's. The copy is read
// only once a session exists.
OpenOutcome openCopy(const StudentCopy& source) {
  auto started = startExercise(source.exercisePath);
  if (auto* problem = std::get_if<SessionMessage>(&started)) return std::move(*problem);
  auto session = std::move(std::get<std::unique_ptr<AnalysisSession>>(started));
  auto rows = readStudentCopy(source.copyPath);
  if (auto* refusal = std::get_if<CopyRefusal>(&rows)) return describe(*refusal);
  // The session itself may refuse the rows, for example when they do not belong to this exercise.
  // Its message is returned and the session is dropped.
  if (auto problem = session->openCopy(std::get<AnalysisFileContents>(rows), source.copyPath)) return std::move(*problem);
  return OpenedSession{std::move(session), std::nullopt};
}

}  // namespace

// Each alternative of SessionSource is routed to its opener at compile time. The final else takes
// StudentCopy, the one alternative left.
OpenOutcome openSession(const SessionSource& source) {
  return std::visit(
      [](const auto& s) -> OpenOutcome {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, NewAnalysis>) return openNew(s);
        else if constexpr (std::is_same_v<S, SavedAnalysis>) return openSaved(s);
        else if constexpr (std::is_same_v<S, RecoveredAnalysis>) return openRecovered(s);
        else if constexpr (std::is_same_v<S, ExerciseToAnswer>) return openExercise(s);
        else return openCopy(s);
      },
      source);
}

std::variant<std::shared_ptr<const Exercise>, SessionMessage> readExerciseToAnswer(const std::string& path) {
  auto read = readExerciseFile(path);
  if (auto* error = std::get_if<FileError>(&read))
    return SessionMessage{"L'exercice ne peut pas \xC3\xAA" "tre ouvert.", path, error->reason};
  // The exercise is wrapped as shared and const, so the session can keep it alongside other
  // holders without copying.
  return std::make_shared<const Exercise>(std::move(std::get<Exercise>(read)));
}

std::variant<AnalysisFileContents, CopyRefusal> readStudentCopy(const std::string& path) {
  auto read = readWholeFile(path);
  if (auto* error = std::get_if<FileError>(&read)) return CopyRefusal{CopyRefusal::Why::Unreadable, *error};
  const std::string& bytes = std::get<std::string>(read);
  // The record bytes must split into whole records before any decoding is tried. For example, 25
  // bytes of records with a record size of 10 leaves 5 over, so the copy is refused without
  // decoding.
  const bool whole = splitAnalysisAnnex(bytes).records.size() % AnalysisRecord::kSize == 0;
  auto contents = whole ? decodeAnalysisContents(bytes) : std::nullopt;
  // The reason is left empty, so the message names only the file. wholeRecords is true when the
  // length fitted but decoding still failed.
  if (!contents) return CopyRefusal{CopyRefusal::Why::NotAnalyses, {path, {}}, whole};
  return std::move(*contents);
}

// An Unreadable refusal keeps the system's reason under the path. Every other refusal becomes the
// not-an-analysis-file warning.
SessionMessage describe(const CopyRefusal& refusal) {
  if (refusal.why == CopyRefusal::Why::Unreadable)
    return SessionMessage{"Le fichier d'analyse ne peut pas \xC3\xAA" "tre lu.", refusal.error.path, refusal.error.reason};
  return notAnalysesMessage(refusal.error.path);
}

}  // namespace varnelio
