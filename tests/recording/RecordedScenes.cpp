/*
 * Plays scenes through the caller's SceneRunner and either writes their text to files or checks it
 * against files written earlier. RecordOrTest chooses: given a record directory it runs the scenes
 * itself, otherwise it starts GoogleTest, and CompareAllScenes then passes each scene on to
 * CompareWithRecording. The fixtures string is the caller's own and is replaced while the
 * arguments are parsed, so tests have to read it when they run.
 */
#include "RecordedScenes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "Recording.h"

namespace recording {

void CompareWithRecording(const std::string& fixtures, const SceneName& scene, const std::string& strOurs) {
  SCOPED_TRACE(scene.name);
  const std::string strWine = ReadFile(fixtures + "/" + scene.name + ".txt");
  // Leaves only this function, so the scenes after it are still compared. An empty file counts as
  // no recording.
  ASSERT_FALSE(strWine.empty()) << "no recording for " << scene.name << " in " << fixtures;
  const Parsed wine = Parse(strWine), ours = Parse(strOurs);
  // Runs to the longer of the two, with "<end>" standing in, so a missing or extra line is a
  // difference too.
  for (size_t i = 0; i < wine.text.size() || i < ours.text.size(); ++i) {
    std::string a = i < wine.text.size() ? wine.text[i] : "<end>";
    std::string b = i < ours.text.size() ? ours.text[i] : "<end>";
    if (scene.pressed) a = WithoutSelected(a), b = WithoutSelected(b);
    if (a != b) {
      ADD_FAILURE() << scene.name << ": record " << i << "\n  recorded: " << a << "\n  now:      " << b;
      break;
    }
  }
  for (const auto& [nId, rowsWine] : wine.rows) {
    if (!ours.rows.count(nId)) {
      ADD_FAILURE() << scene.name << ": no pixels of control " << nId;
      continue;
    }
    const auto& rowsOurs = ours.rows.at(nId);
    // Without a recorded thumb the rectangle is empty and no pixel is left out.
    const RECT rcThumb = wine.thumbs.count(nId) ? wine.thumbs.at(nId) : RECT{};
    int nDiffering = 0;
    std::string strFirst;
    // Only the area both share is walked; a changed size shows in the text, where the "pixels"
    // line carries it.
    for (size_t y = 0; y < rowsWine.size() && y < rowsOurs.size(); ++y)
      for (size_t x = 0; x < rowsWine[y].size() && x < rowsOurs[y].size(); ++x) {
        if (scene.pressed && static_cast<LONG>(x) >= rcThumb.left && static_cast<LONG>(x) < rcThumb.right &&
            static_cast<LONG>(y) >= rcThumb.top && static_cast<LONG>(y) < rcThumb.bottom)
          continue;
        if (rowsWine[y][x] != rowsOurs[y][x] && nDiffering++ == 0) {
          char sz[120];
          std::snprintf(sz, sizeof sz, "(%zu,%zu) recorded %06x now %06x", x, y, static_cast<unsigned>(rowsWine[y][x]),
                        static_cast<unsigned>(rowsOurs[y][x]));
          strFirst = sz;
        }
      }
    EXPECT_EQ(nDiffering, 0) << scene.name << ": control " << nId << " first differing pixel " << strFirst;
  }
}

void CompareAllScenes(const std::string& fixtures, const SceneRunner& run, size_t sceneCount) {
  size_t nCompared = 0;
  run([&](const SceneName& scene, const std::string& ours) {
    ++nCompared;
    CompareWithRecording(fixtures, scene, ours);
  });
  // Catches a runner that stops early or plays nothing, which would otherwise pass.
  EXPECT_EQ(nCompared, sceneCount);
}

int RecordOrTest(int argc, char** argv, std::string& fixtures, const SceneRunner& run, size_t sceneCount) {
  std::string dir;
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The number given to substr is the length of the prefix, 9 for "--record=".
    if (arg.rfind("--record=", 0) == 0) dir = arg.substr(9);
    if (arg.rfind("--fixtures=", 0) == 0) fixtures = arg.substr(11);
    if (arg.rfind("--scenes=", 0) == 0) {
      std::istringstream names(arg.substr(9));
      for (std::string name; std::getline(names, name, ',');)
        if (!name.empty()) only.insert(name);
    }
  }
  if (!dir.empty()) {
    // Every scene is played, so that each one starts from where the ones before it left the
    // controls; only those asked for are written.
    size_t nWritten = 0, nWanted = 0;
    // Starts as all the names asked for and loses each one that is played, so what remains matches
    // no scene.
    std::set<std::string> unknown = only;
    run([&](const SceneName& scene, const std::string& text) {
      if (!only.empty() && !only.count(scene.name)) return;
      ++nWanted;
      nWritten += WriteRecording(dir, scene.name, text) ? 1 : 0;
      unknown.erase(scene.name);
    });
    for (const std::string& name : unknown) std::fprintf(stderr, "no scene is called %s\n", name.c_str());
    std::printf("%zu scenes recorded in %s\n", nWritten, dir.c_str());
    // With --scenes=a,typo, scene a is written but the exit code is still 1.
    return nWritten == nWanted && unknown.empty() && (nWanted > 0 || sceneCount == 0) ? 0 : 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace recording
