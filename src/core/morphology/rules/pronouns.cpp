// SPDX-License-Identifier: GPL-3.0-or-later
// Pronouns joined to a particle, or to another word, as one word.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

namespace {

// The pronouns and pronominal adjectives that a particle makes indefinite or
// general, whatever their case: quis and qui, uter, qualis, quantus, quotus.
bool indefiniteBase(std::string_view headwordKey) {
  for (const std::string_view base : {"quis", "qui", "uter", "qualis", "quantus", "quotus"})
    if (headwordKey == base) return true;
  return false;
}

}  // namespace

// "quidlibet", "utrumvis", "qualiacumque", "quantalibet", "quempiam", "ecquem",
// "ecquonam", "nequid": a particle put after any case of quis or qui, uter,
// qualis, quantus, quotus (-libet or -lubet, -vis, -cumque, -piam, -quam, -nam),
// or ec- before quis and qui (Allen and Greenough 151, 152), or ne, si, nisi and
// num, after which quis is the indefinite one and which many editions write as
// one word with it ("nequid novaretur", Allen and Greenough 310a). The case is
// the pronoun's; the lemma is the compound where the lexicon has it (quilibet,
// quivis, qualiscumque, ecquis, siquis, numquis), else the pronoun itself.
void pronounCompounds(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  static constexpr std::string_view kParticles[] = {"libet", "lubet", "uis", "cumque", "cunque", "piam", "quam", "nam"};
  std::string_view front = key, particle;
  for (const std::string_view p : kParticles)
    if (key.size() > p.size() + 1 && endsWith(key, p)) {
      front = key.substr(0, key.size() - p.size());
      particle = p == "lubet" ? "libet" : p == "cunque" ? "cumque" : p;
      break;
    }
  std::string_view prefix;
  for (const std::string_view p : {"ec", "nisi", "ne", "si", "num"})
    if (front.size() > p.size() + 2 && front.starts_with(p) && front.substr(p.size()).starts_with("qu")) {
      prefix = p;
      break;
    }
  front.remove_prefix(prefix.size());
  if (particle.empty() && prefix.empty()) return;
  std::vector<Analysis> more;
  lexicon.forms(front, more);
  std::string name;
  for (const Analysis& a : more) {
    const std::string base = latin::keyOf(lexicon.lemma(a.lemma).headword);
    if (!indefiniteBase(base) || lexicon.caseOf(a) == GrammaticalCase::None) continue;
    if (!prefix.empty() && base != "quis" && base != "qui") continue;
    std::optional<std::uint32_t> compound;
    // quis and qui share their compounds: "quidlibet" is a form of quilibet.
    for (const std::string_view stem : {std::string_view(base), std::string_view(base == "quis" ? "qui" : base == "qui" ? "quis" : "")}) {
      if (stem.empty() || compound) continue;
      for (const bool withParticle : {true, false}) {
        if (compound || (!withParticle && prefix.empty()) || (withParticle && particle.empty())) continue;
        name.assign(prefix);
        name += stem;
        if (withParticle) name += particle;
        compound = lexicon.lemmaNamed(name);
      }
    }
    appendUnique(out, {compound.value_or(a.lemma), a.morphology});
  }
}

// Pronouns run together with a particle, as comedy and the older prose write
// them: "eccum", "eccam", "eccillum" (ecce eum, ecce eam, ecce illum);
// "eapse", "eumpse" (ea ipsa, eum ipsum); "horunc", "illisce", "cuiusce" (the
// demonstrative -ce); "suomet", "suismet" (-met after a possessive); and
// "cuiusmodi", "istiusmodi", "cuicuimodi", the genitive of modus after a
// pronoun's (Allen and Greenough 143, 146, 152).
void joinedPronouns(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t n = key.size();
  if (n < 5) return;
  std::vector<Analysis> more;
  std::string other;
  // The analyses of `word` of these lemmas, in the cases `wanted` allows.
  enum class Cases { Any, NominativeOrAccusative, Genitive };
  const auto pronounsOf = [&](std::string_view word, std::initializer_list<std::string_view> lemmas, Analysis::Note note,
                              Cases wanted) {
    more.clear();
    lexicon.forms(word, more);
    for (Analysis a : more) {
      const std::string headword = latin::keyOf(lexicon.lemma(a.lemma).headword);
      const GrammaticalCase c = lexicon.caseOf(a);
      if (std::find(lemmas.begin(), lemmas.end(), headword) == lemmas.end() || c == GrammaticalCase::None) continue;
      if (wanted == Cases::NominativeOrAccusative && c != GrammaticalCase::Nominative && c != GrammaticalCase::Accusative)
        continue;
      if (wanted == Cases::Genitive && c != GrammaticalCase::Genitive) continue;
      a.note = note;
      appendUnique(out, a);
    }
  };
  if (key.starts_with("ecc")) {
    other.assign("e");
    other.append(key.substr(3));
    pronounsOf(other, {"is"}, Analysis::Note::Early, Cases::NominativeOrAccusative);
    pronounsOf(key.substr(3), {"ille", "iste"}, Analysis::Note::Early, Cases::NominativeOrAccusative);
  }
  if (endsWith(key, "pse")) pronounsOf(key.substr(0, n - 3), {"is", "se"}, Analysis::Note::Early, Cases::Any);
  if (endsWith(key, "ce")) pronounsOf(key.substr(0, n - 2), {"hic", "ille", "iste", "is", "qui", "quis"}, Analysis::Note::None, Cases::Any);
  // Before the c of -ce, the m of a genitive plural is written n: "horunc", "harunc".
  if (endsWith(key, "unc") || endsWith(key, "anc")) {
    other.assign(key.substr(0, n - 2));
    other += 'm';
    pronounsOf(other, {"hic"}, Analysis::Note::Early, Cases::Any);
  }
  if (endsWith(key, "met"))
    pronounsOf(key.substr(0, n - 3), {"meus", "tuus", "suus", "noster", "uester"}, Analysis::Note::None, Cases::Any);
  if (endsWith(key, "modi")) {
    std::string_view front = key.substr(0, n - 4);
    for (const std::string_view particle : {std::string_view("ce"), std::string_view("que")})
      if (endsWith(front, particle)) front.remove_suffix(particle.size());
    // "cuicuimodi": the old genitive quoi doubled, written cuicui.
    if (front.size() % 2 == 0 && front.substr(0, front.size() / 2) == front.substr(front.size() / 2))
      front = front.substr(0, front.size() / 2);
    more.clear();
    lexicon.forms(front, more);
    const bool pronounGenitive = std::any_of(more.begin(), more.end(), [&](const Analysis& a) {
      const GrammaticalCase c = lexicon.caseOf(a);
      return lexicon.lemma(a.lemma).partOfSpeech == PartOfSpeech::Pronoun && lexicon.numberOf(a) == GrammaticalNumber::Singular &&
             (c == GrammaticalCase::Genitive || c == GrammaticalCase::Dative);
    });
    if (pronounGenitive) pronounsOf("modi", {"modus"}, Analysis::Note::None, Cases::Genitive);
  }
  // "derat", "desse", "dero": de and a form of sum in e- made one syllable
  // (deerat, deesse, deero), as the poets scan and many editions print them.
  if (key.starts_with("de") && (key[2] == 'r' || key[2] == 's')) {
    other.assign("dee");
    other.append(key.substr(2));
    more.clear();
    lexicon.forms(other, more);
    for (Analysis a : more)
      if (latin::keyOf(lexicon.lemma(a.lemma).headword) == "desum") {
        a.contracted = true;
        appendUnique(out, a);
      }
  }
}

}  // namespace varnelio::word_rules
