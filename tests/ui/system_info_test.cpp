// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include "ui/app/system_info.h"
#include "ui/shell/prompts.h"

namespace varnelio::ui {
namespace {

// Each int is cast to char, so values from 0x80 to 0xFF, such as 0xC9 below, become single raw
// bytes.
QByteArray bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(static_cast<char>(v));
  return b;
}

// A registry of keys and values given by the test, which records how it is used.
class FakeRegistry final : public Registry {
 public:
  // Values by key path, then by value name; a key opens only when its path is here, even with no
  // values under it.
  QMap<QString, QMap<QString, RegistryData>> keys;
  // Every path asked for, in order, whether it opened or not; a key handle is a 1-based position
  // in this list.
  QStringList opened;
  // Counts only the opens that succeeded, so a test can check that each one is matched by a
  // closeKey.
  int openedOk = 0;
  int closed = 0;
  std::uint32_t lastAccess = 0;
  int lastBufferSize = 0;

  // The handle is opened.size() after the append, e.g. 1 for the first open, so queryValue finds
  // the path again at index key - 1.
  std::optional<Key> openKey(RegistryRoot root, const QString& path, std::uint32_t access) override {
    EXPECT_EQ(root, RegistryRoot::LocalMachine);
    lastAccess = access;
    opened << path;
    if (!keys.contains(path)) return std::nullopt;
    ++openedOk;
    return static_cast<Key>(opened.size());
  }
  // A value name missing under the key gives nullopt, which readRegistryText treats as a failure.
  std::optional<RegistryData> queryValue(Key key, const QString& valueName, int bufferSize) override {
    lastBufferSize = bufferSize;
    const auto& values = keys[opened.at(static_cast<qsizetype>(key) - 1)];
    if (!values.contains(valueName)) return std::nullopt;
    return values.value(valueName);
  }
  void closeKey(Key) override { ++closed; }
};

// Reports a file as existing only when it is listed in existing, and records every check so a test
// can see which paths were looked at; a failed start records nothing.
class FakeStarter final : public ProgramStarter {
 public:
  QStringList existing;
  bool startFails = false;
  QStringList checked;
  QStringList started;

  bool fileExists(const QString& path) override {
    checked << path;
    return existing.contains(path);
  }
  bool start(const QString& path) override {
    if (startFails) return false;
    started << path;
    return true;
  }
};

// Appends one zero byte, the terminator that readRegistryText drops, e.g. "x" becomes the two
// bytes 'x', 0.
RegistryData stringValue(const QByteArray& text) { return {kRegistryString, text + QByteArray(1, '\0')}; }

TEST(SystemInfo, DoubleWordsShowTheirBytesFromLastToFirstWithoutLeadingZeros) {
  const struct {
    QByteArray in;
    QString out;
  } cases[] = {
      {bytes({0x0F, 0x1A}), QStringLiteral("&h1AF")},
      {bytes({0x00, 0x01, 0x00, 0x00}), QStringLiteral("&h0010")},
      {bytes({0xFF, 0xFF, 0xFF, 0xFF}), QStringLiteral("&hFFFFFFFF")},
      {bytes({0x05}), QStringLiteral("&h5")},
      {QByteArray(), QStringLiteral("&h")},
  };
  // Each byte, from last to first, prints in hex without its leading zero: {0x00, 0x01, 0x00,
  // 0x00} gives 0, 0, 1, 0, that is &h0010; no bytes at all give the prefix alone.
  for (const auto& c : cases) EXPECT_EQ(formatDoubleWord(c.in), c.out) << c.in.toHex().constData();
}

// 0xC9 reads as É, so string bytes are decoded as Latin-1; a value of type 3 still succeeds but
// leaves the caller's text as it was.
TEST(SystemInfo, RegistryTextReadsStringsDoubleWordsAndLeavesOtherTypesAlone) {
  const struct {
    RegistryData data;
    QString callerText;
    QString expected;
  } cases[] = {
      // The terminating zero of a string is dropped, and only that one.
      {stringValue("C:\\Outils\\msinfo32.exe"), {}, QStringLiteral("C:\\Outils\\msinfo32.exe")},
      {{kRegistryString, bytes({'a', 'b'})}, {}, QStringLiteral("ab")},
      {{kRegistryString, bytes({'a', 0, 0})}, {}, QString(QStringLiteral("a")) + QChar(0)},
      {{kRegistryString, bytes({'C', ':', '\\', 0xC9, 't', 0})}, {}, QStringLiteral("C:\\Ét")},
      // A double word whose last byte is zero loses it first, as any value does.
      {{kRegistryDoubleWord, bytes({0x10, 0x00, 0x00, 0x01})}, {}, QStringLiteral("&h10010")},
      {{kRegistryDoubleWord, bytes({0x2A, 0x00, 0x00, 0x00})}, {}, QStringLiteral("&h002A")},
      {{3, bytes({1, 2, 3})}, QStringLiteral("inchangé"), QStringLiteral("inchangé")},
  };
  // For {0x2A, 0, 0, 0} the last zero goes first, leaving 2A, 0, 0, which prints from last to
  // first as &h002A; {0x10, 0, 0, 0x01} keeps all four bytes and gives &h10010.
  for (const auto& c : cases) {
    FakeRegistry registry;
    registry.keys[QStringLiteral("K")][QStringLiteral("V")] = c.data;
    QString text = c.callerText;
    EXPECT_TRUE(readRegistryText(registry, RegistryRoot::LocalMachine, QStringLiteral("K"), QStringLiteral("V"), text));
    EXPECT_EQ(text, c.expected);
    // Each successful read closes its key once, opens it with this access mask and queries with a
    // 1024-byte buffer.
    EXPECT_EQ(registry.closed, 1);
    EXPECT_EQ(registry.lastAccess, 0x2003Fu);
    EXPECT_EQ(registry.lastBufferSize, 1024);
  }
}

// A missing key clears the caller's text and leaves nothing to close; a missing value under an
// open key clears it too, and the key is still closed.
TEST(SystemInfo, RegistryTextFailsWithAnEmptyTextAndClosesAnOpenedKey) {
  FakeRegistry registry;
  registry.keys[QStringLiteral("K")][QStringLiteral("V")] = stringValue("x");
  QString text = QStringLiteral("avant");
  EXPECT_FALSE(readRegistryText(registry, RegistryRoot::LocalMachine, QStringLiteral("absent"), QStringLiteral("V"), text));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(registry.closed, 0);  // nothing was opened

  text = QStringLiteral("avant");
  EXPECT_FALSE(readRegistryText(registry, RegistryRoot::LocalMachine, QStringLiteral("K"), QStringLiteral("W"), text));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(registry.closed, 1);
}

TEST(SystemInfo, StartSysInfoStartsTheProgramOrTellsItIsUnavailable) {
  const QString first = QStringLiteral("C:\\Program Files\\Common Files\\MSINFO\\msinfo32.exe");
  const QString folder = QStringLiteral("C:\\Outils");
  const QString fromFolder = folder + QStringLiteral("\\MSINFO32.EXE");
  const struct {
    const char* name;
    bool hasFirst;
    bool hasSecond;
    bool programInFolder;
    bool startFails;
    QString started;  // empty: the message is shown
    QStringList checked;
  } cases[] = {
      {"first value, started without any existence check", true, true, false, false, first, {}},
      {"second value naming a folder with the program", false, true, true, false, fromFolder, {fromFolder}},
      {"second value naming a folder without the program", false, true, false, false, {}, {fromFolder}},
      {"no value at all", false, false, false, false, {}, {}},
      {"a program that cannot be started", true, false, false, true, {}, {}},
      {"second program that cannot be started", false, true, true, true, {}, {fromFolder}},
  };
  // The first registry value is started as it stands, with no existence check; the second names a
  // folder, and MSINFO32.EXE in it is checked before starting. Any failure ends in the same
  // message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRegistry registry;
    // Values are stored as Latin-1 bytes with a terminator, as readRegistryText reads them.
    if (c.hasFirst) registry.keys[kMsinfoKey][kMsinfoValue] = stringValue(first.toLatin1());
    if (c.hasSecond) registry.keys[kSharedToolsKey][kSharedToolsValue] = stringValue(folder.toLatin1());
    FakeStarter starter;
    if (c.programInFolder) starter.existing << fromFolder;
    starter.startFails = c.startFails;
    ScriptedPrompts prompts;

    startSystemInfo(registry, starter, prompts, nullptr);

    EXPECT_EQ(starter.checked, c.checked);
    if (c.started.isEmpty()) {
      EXPECT_TRUE(starter.started.isEmpty());
      ASSERT_EQ(prompts.shown.size(), 1u);
      EXPECT_EQ(prompts.shown[0].kind, ScriptedPrompts::Shown::Kind::Message);
      EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Les informations système ne sont pas disponibles actuellement"));
      EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Varnelio"));
      EXPECT_EQ(prompts.shown[0].icon, MessageIcon::None);
    } else {
      EXPECT_EQ(starter.started, QStringList{c.started});
      EXPECT_TRUE(prompts.shown.empty());
    }
    EXPECT_EQ(registry.closed, registry.openedOk);  // every opened key is closed again
  }
}

TEST(SystemInfo, WithoutAWindowsRegistryNoKeyOpens) {
#ifdef _WIN32
  GTEST_SKIP() << "the real registry";
#else
  // Off Windows, the registry from makeSystemRegistry opens no key, so the read fails and clears
  // the text, as with a missing key.
  auto registry = makeSystemRegistry();
  QString text = QStringLiteral("x");
  EXPECT_FALSE(readRegistryText(*registry, RegistryRoot::LocalMachine, kMsinfoKey, kMsinfoValue, text));
  EXPECT_TRUE(text.isEmpty());
#endif
}

}  // namespace
}  // namespace varnelio::ui
