// What the fidelity and gallery tests share around their scenes: comparing one scene with its
// recording, and the main of both, which records (--record=<dir>, --scenes=<a,b,...> for some
// of them only) or compares (against --fixtures=<dir>, else the recordings the build names).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace recording {

struct SceneName {
  std::string name;
  // The stock trackbar on Wine reports a pressed thumb CDIS_HOT only; ours adds CDIS_SELECTED
  // (the shaded control shows its pressed colour by it). Such scenes compare the item state
  // without that bit, and the pixels outside the thumb.
  bool pressed = false;
};

// Records every scene in order, handing each one's recording to `sink`.
using SceneRunner = std::function<void(const std::function<void(const SceneName&, const std::string&)>& sink)>;

// Fails the current test where `ours` differs from the recording of `scene` in `fixtures`.
void CompareWithRecording(const std::string& fixtures, const SceneName& scene, const std::string& ours);

// Compares every scene with its recording (the test body of both suites).
void CompareAllScenes(const std::string& fixtures, const SceneRunner& run, size_t sceneCount);

// Records when asked to, else runs the tests; `fixtures` is where comparing reads from.
int RecordOrTest(int argc, char** argv, std::string& fixtures, const SceneRunner& run, size_t sceneCount);

}  // namespace recording
