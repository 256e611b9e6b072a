// Scene files: values, references, templates, events, background loads, and the errors of broken files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "tests/core/journal_component.h"

namespace runtime::testing {
namespace {

using runtime::Engine;
using runtime::GameObject;
using runtime::SceneLoader;

// Builds scenes from JSON text and checks the objects, references, templates and event listeners
// that come out, as well as what a refused text leaves behind. Load gives each text the path
// scenes/Test.json, which the expected errors start with, and puts templates in the scene
// manager's store, from which Instantiate clones them. JournalOn then fetches the component to
// examine. Components write callbacks and operations to one journal shared by the tests, so it is
// cleared before the step whose entries matter. The background tests write a real file to a
// temporary folder and let engine frames carry the load forward.
runtime::ResultOf<std::vector<runtime::GameObject*>> Load(Engine& engine, const std::string& text) {
  return SceneLoader::LoadText(engine, text, "scenes/Test.json", engine.Scenes().Templates());
}

// A scene whose first object holds `levels` objects, each the only child of the one before.
std::string DeepChildren(int levels) {
  // The first loop opens the objects and the second closes them, innermost first. One level gives
  // {"objects": [{"name": "A", "children": []}]}, so each level adds two layers of JSON nesting,
  // an object and an array.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "A", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  text += "]}";
  return text;
}

// Gives null both for a path that leads nowhere and for an object without the component. Callers
// that dereference the result directly depend on having asserted that the load succeeded.
JournalComponent* JournalOn(Engine& engine, const char* path) {
  GameObject* object = engine.Find(path);
  return object != nullptr ? object->GetComponent<JournalComponent>() : nullptr;
}

TEST(SceneLoad, SceneLoad_ReadsValuesAndResolvesReferencesByPath) {
  Journal().clear();
  Engine engine;
  // Object A names B/Inner, which comes later in the text, so references can only be resolved once
  // the whole tree exists. The same path serves both fields: _other takes the object itself and
  // _peer takes the component on it.
  auto result = Load(engine, R"({"layers": ["Ball"], "objects": [
    {"name": "A", "layer": "Ball", "position": [1, 2], "components": [{"type": "JournalComponent",
      "_count": 7, "_speed": 2.5, "_label": "hi", "_flag": true, "_numbers": [],
      "_other": "B/Inner", "_peer": "B/Inner"}]},
    {"name": "B", "children": [{"name": "Inner", "components": [{"type": "JournalComponent"}]}]}
  ]})");
  // Stops the test here with the loader's own message, since the lines below would otherwise look
  // up objects that were never built.
  ASSERT_TRUE(result) << result.error;
  JournalComponent* a = JournalOn(engine, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->_count, 7);
  EXPECT_FLOAT_EQ(a->_speed, 2.5f);
  EXPECT_EQ(a->_label, "hi");
  EXPECT_TRUE(a->_flag);
  // The file gives the layer by name while the object holds an index, so the name is looked up
  // again in the engine's list and no fixed number is assumed.
  EXPECT_EQ(a->Object().Layer(), engine.LayerIndex("Ball"));
  EXPECT_FLOAT_EQ(a->Object().GetTransform().Position().y, 2.0f);
  // An empty list is kept apart from a missing one.
  EXPECT_TRUE(a->_numbers.empty());
  EXPECT_FALSE(a->_maybeNumbers.has_value());
  EXPECT_EQ(a->_other.Get(), engine.Find("B/Inner"));
  EXPECT_EQ(a->_peer.Get(), JournalOn(engine, "B/Inner"));
}

TEST(SceneLoad, SceneLoad_BrokenFilesAreRefusedWithTheirPlace) {
  struct Case {
    std::string text;
    // The start of the expected error, not always the whole of it.
    const char* message;
  };
  // Positions in the messages count from zero, so objects[1].components[0] is the first component
  // of the second object. The least and greatest allowed values are themselves allowed, as _slots
  // shows with 0 refused below 1 and 9 refused above 8. In the last case 83 bytes come before the
  // run of brackets and five levels are already open. The 59 brackets at offsets 83 to 141 bring
  // the depth to 64, and the one at offset 142 goes past the limit.
  const std::array<Case, 32> cases{{
      {R"({"objects": [)", "scenes/Test.json: malformed JSON at byte"},
      {R"({"objects": [{"name": "A", "position": [2E666, 0]}]})", "scenes/Test.json: malformed JSON: "},
      {R"({"objectz": []})", "scenes/Test.json: objectz: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scenes/Test.json: objects[0].components[0].type: unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "JournalComponent", "_count": "x"}]}]})",
       "scenes/Test.json: objects[1].components[0]._count: expected an integer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_speed": "fast"}]}]})",
       "scenes/Test.json: objects[0].components[0]._speed: expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_bogus": 1}]}]})",
       "scenes/Test.json: objects[0].components[0]._bogus: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_other": "Missing"}]}]})",
       "scenes/Test.json: objects[0].components[0]._other: no object \"Missing\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_peer": "B"}]}, {"name": "B"}]})",
       "scenes/Test.json: objects[0].components[0]._peer: object \"B\" has no such component"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_onPoke": [
          {"target": "A", "type": "JournalComponent", "operation": "Fly"}]}]}]})",
       "scenes/Test.json: objects[0].components[0]._onPoke[0].operation: JournalComponent has no operation \"Fly\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_onPoke": [
          {"target": "A", "type": "JournalComponent", "operation": "SetCount", "argument": 1.5}]}]}]})",
       "scenes/Test.json: objects[0].components[0]._onPoke[0].argument: expected an integer"},
      {R"({"objects": [{"name": "A", "layer": "Sky"}]})", "scenes/Test.json: objects[0].layer: unknown layer \"Sky\""},
      {R"({"templates": [{"name": "T", "components": [{"type": "JournalComponent", "_count": true}]}], "objects": []})",
       "scenes/Test.json: templates[0].components[0]._count: expected an integer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_mood": "Sleepy"}]}]})",
       "scenes/Test.json: objects[0].components[0]._mood: unknown value \"Sleepy\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_mood": 2}]}]})",
       "scenes/Test.json: objects[0].components[0]._mood: 2 is no value of this enumeration"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_mood": 9999999999}]}]})",
       "scenes/Test.json: objects[0].components[0]._mood: 9999999999 is no value of this enumeration"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_marks": 4}]}]})",
       "scenes/Test.json: objects[0].components[0]._marks: 4 sets a flag that is not defined"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_marks": ["Red", "Blue"]}]}]})",
       "scenes/Test.json: objects[0].components[0]._marks: unknown flag \"Blue\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_marks": -1}]}]})",
       "scenes/Test.json: objects[0].components[0]._marks: -1 sets a flag that is not defined"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_slots": 0}]}]})",
       "scenes/Test.json: objects[0].components[0]._slots: 0 is below the least allowed value 1"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_slots": 9}]}]})",
       "scenes/Test.json: objects[0].components[0]._slots: 9 is above the greatest allowed value 8"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_radius": -0.5}]}]})",
       "scenes/Test.json: objects[0].components[0]._radius: -0.5 is below the least allowed value 0"},
      {R"({"templates": [{"name": "T", "components": [{"type": "JournalComponent", "_slots": -3}]}], "objects": []})",
       "scenes/Test.json: templates[0].components[0]._slots: -3 is below the least allowed value 1"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "fillAmount": 1.5}]}]})",
       "scenes/Test.json: objects[0].components[0].fillAmount: 1.5 is above the greatest allowed value 1"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "bursts": [{"count": -2}]}]}]})",
       "scenes/Test.json: objects[0].components[0].bursts[0].count: -2 is below the least allowed value 0"},
      {R"({"objects": [{"name": "A", "components": [{"type": "UIAnimator", "_hideDuration": -0.25}]}]})",
       "scenes/Test.json: objects[0].components[0]._hideDuration: -0.25 is below the least allowed value 0"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_onPoke": [
          {"target": "A", "type": "JournalComponent", "operation": "SetMood", "argument": "Sleepy"}]}]}]})",
       "scenes/Test.json: objects[0].components[0]._onPoke[0].argument: unknown value \"Sleepy\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_onPoke": [
          {"target": "A", "type": "JournalComponent", "operation": "SetMood", "argument": 2}]}]}]})",
       "scenes/Test.json: objects[0].components[0]._onPoke[0].argument: 2 is no value of this enumeration"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_onPoke": [
          {"target": "A", "type": "JournalComponent", "operation": "SetCount", "argument": "3"}]}]}]})",
       "scenes/Test.json: objects[0].components[0]._onPoke[0].argument: expected an integer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_onPoke": [
          {"target": "A", "type": "JournalComponent", "operation": "Nudge", "argument": 1}]}]}]})",
       "scenes/Test.json: objects[0].components[0]._onPoke[0].operation: Nudge takes 2 arguments; an event passes at "
       "most one"},
      // Children once nested until the recursive build overflowed the stack.
      {DeepChildren(30000), "scenes/Test.json: nested deeper than 64 levels at byte"},
      {R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", "_numbers": )"
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
       "]]]]]]]]]]]]"
       "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]}]}",
       "scenes/Test.json: nested deeper than 64 levels at byte 142"},
  }};
  for (const Case& c : cases) {
    // The text with 30000 nested children is about 870,000 characters long, so only its beginning
    // goes into the failure output.
    SCOPED_TRACE(c.text.substr(0, 200));
    Journal().clear();
    Engine engine;
    auto result = Load(engine, c.text);
    EXPECT_FALSE(result);
    // A search with rfind from position 0 can match only at the very start, so this is a prefix
    // test. It lets a case leave out details such as the exact byte of a syntax error.
    EXPECT_EQ(result.error.rfind(c.message, 0), 0u) << result.error;
    EXPECT_TRUE(engine.Roots().empty()) << "a failed load leaves nothing behind";
    EXPECT_TRUE(Journal().empty()) << "and wakes nothing";
  }
}

// A second scene file that breaks late must not leave its layers, templates or half-built objects behind.
TEST(SceneLoad, SceneLoad_FailedLoadLeavesTheEngineAsItWas) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Each case fails at a different stage. The first two fail after a new layer list was read, one
  // in an object and one in a template. The third can fail only when references are resolved, with
  // C and E already described. The last uses Ball, which is in the engine's present list but not
  // in the new one, so layers must be checked against the list in the same file.
  const std::array<Case, 4> cases{{
      {"bad field after new layers",
       R"({"layers": ["Default", "Sky"], "objects": [{"name": "C", "layer": "Sky"},
           {"name": "D", "components": [{"type": "JournalComponent", "_count": "x"}]}]})"},
      {"broken template after new layers",
       R"({"layers": ["Default", "Sky"], "templates": [{"name": "U", "components": [{"type": "Nope"}]}],
           "objects": [{"name": "C"}]})"},
      {"missing reference resolved last",
       R"({"layers": ["Sea"], "objects": [{"name": "C", "children": [{"name": "E"}],
           "components": [{"type": "JournalComponent", "_other": "Nowhere"}]}]})"},
      {"layer of the old list that the new one drops",
       R"({"layers": ["Default", "Sky"], "objects": [{"name": "C", "layer": "Ball"}]})"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // A good load comes first so that there is something to lose: a layer list, a template, and an
    // object on a layer that the later texts leave out.
    ASSERT_TRUE(Load(engine, R"({"layers": ["Default", "Ball"], "templates": [{"name": "T"}],
        "objects": [{"name": "A", "layer": "Ball", "components": [{"type": "JournalComponent"}]}, {"name": "B"}]})"));
    const size_t objects = engine.ObjectCount();
    const std::vector<std::string> layers = engine.LayerNames();
    // A copy of the root pointers. Comparing it afterwards shows that the very same objects are
    // still there in the same order, which a count alone would miss.
    const std::vector<GameObject*> roots = engine.Roots();
    // The good load has already written its own wake-up entries, and these must not be taken for
    // effects of the failed one.
    Journal().clear();

    auto result = Load(engine, c.text);
    EXPECT_FALSE(result);
    EXPECT_EQ(engine.ObjectCount(), objects);
    EXPECT_EQ(engine.LayerNames(), layers);
    EXPECT_EQ(engine.Roots(), roots);
    // Template T came with the good load and has to stay. U appears only in the second case, whose
    // text is refused, so it must not be found after any of them.
    EXPECT_NE(engine.Scenes().Templates().Find("T"), nullptr);
    EXPECT_EQ(engine.Scenes().Templates().Find("U"), nullptr);
    EXPECT_TRUE(Journal().empty()) << "nothing was woken or destroyed with callbacks";
    EXPECT_FALSE(engine.DeferringLifecycle()) << "a later load or AddComponent wakes its components again";
  }
}

TEST(SceneLoad, SceneLoad_EnumerationsAreReadByNameOrByADefinedNumber) {
  struct Case {
    // Bare fields without enclosing braces; they are spliced in behind the component's type to
    // complete the JSON object.
    const char* values;
    JournalComponent::Mood mood;
    JournalComponent::Marks marks;
  };
  using Mood = JournalComponent::Mood;
  using Marks = JournalComponent::Marks;
  // Mood takes one defined value, so 4 gives Cross although 2 is refused elsewhere. Marks are
  // flags that combine: the number 3 and the list of Red and Green give the same value, and an
  // empty list gives None. The last case leaves _mood out and so expects the component's default,
  // Calm.
  const std::array<Case, 4> cases{{
      {R"("_mood": "Busy", "_marks": "Green")", Mood::Busy, Marks::Green},
      {R"("_mood": 4, "_marks": 3)", Mood::Cross, static_cast<Marks>(3)},
      {R"("_mood": 0, "_marks": ["Red", "Green"])", Mood::Calm, static_cast<Marks>(3)},
      {R"("_marks": [])", Mood::Calm, Marks::None},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    Engine engine;
    auto result =
        Load(engine, std::string(R"({"objects": [{"name": "A", "components": [{"type": "JournalComponent", )") +
                         c.values + "}]}]}");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(JournalOn(engine, "A")->_mood, c.mood);
    EXPECT_EQ(JournalOn(engine, "A")->_marks, c.marks);
  }
}

TEST(SceneLoad, Template_ReferencesInsideATemplatePointIntoTheClone) {
  Journal().clear();
  Engine engine;
  // Paths inside a template begin with the template's own root, here Ball/Shadow, although the
  // clones will hang below Pool.
  auto result = Load(engine, R"({"templates": [
      {"name": "Ball", "components": [{"type": "JournalComponent", "_other": "Ball/Shadow", "_peer": "Ball/Shadow"}],
       "children": [{"name": "Shadow", "components": [{"type": "JournalComponent"}]}]}],
    "objects": [{"name": "Pool"}]})");
  ASSERT_TRUE(result) << result.error;
  GameObject* pool = engine.Find("Pool");
  GameObject* first = SceneLoader::Instantiate(engine, engine.Scenes().Templates(), "Ball", pool);
  // The second clone is the telling one. It has the same name and the same parent as the first, so
  // a reference looked up by path across the scene could land in the first clone's Shadow.
  GameObject* second = SceneLoader::Instantiate(engine, engine.Scenes().Templates(), "Ball", pool);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  auto* a = first->GetComponent<JournalComponent>();
  auto* b = second->GetComponent<JournalComponent>();
  EXPECT_EQ(a->_other.Get(), first->FindChild("Shadow"));
  EXPECT_EQ(b->_other.Get(), second->FindChild("Shadow"));
  EXPECT_EQ(b->_peer.Get(), second->FindChild("Shadow")->GetComponent<JournalComponent>());
  // Creation and enable handling ran at once for each clone.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Ball.Awake"), 2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Shadow.OnEnable"), 2);
}

TEST(SceneLoad, Event_ListenersCallOperationsWithEachArgumentKind) {
  Journal().clear();
  Engine engine;
  auto result = Load(engine, R"({"objects": [
    {"name": "Button", "components": [{"type": "JournalComponent", "_onPoke": [
      {"target": "Target", "type": "JournalComponent", "operation": "Poke"},
      {"target": "Target", "type": "JournalComponent", "operation": "SetFlag", "argument": true},
      {"target": "Target", "type": "JournalComponent", "operation": "SetCount", "argument": 3},
      {"target": "Target", "type": "JournalComponent", "operation": "SetSpeed", "argument": 0.5},
      {"target": "Target", "type": "JournalComponent", "operation": "SetLabel", "argument": "go"},
      {"target": "Target", "type": "JournalComponent", "operation": "SetCount", "dynamic": true}]}]},
    {"name": "Target", "components": [{"type": "JournalComponent"}]}]})");
  ASSERT_TRUE(result) << result.error;
  // Loading wakes both components, which writes entries, so the journal is cleared again to leave
  // only those of the event.
  Journal().clear();
  // The listeners run in the order of the file. Those with a fixed argument ignore the raised
  // value, so SetCount first gets 3; the dynamic one gets 0.8 turned into an integer. The expected
  // 1 shows that it is rounded, as cutting off the fraction would give 0.
  JournalOn(engine, "Button")->_onPoke.Invoke(runtime::Argument{0.8f});  // a slider's value
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Target.Poke", "Target.SetFlag true", "Target.SetCount 3",
                                                 "Target.SetSpeed", "Target.SetLabel go", "Target.SetCount 1"}));
  // The journal entry for SetSpeed carries no number, so the value that arrived is checked on the
  // field.
  EXPECT_FLOAT_EQ(JournalOn(engine, "Target")->_speed, 0.5f);
}

TEST(SceneLoad, Event_RaisedValueOutsideAnEnumerationIsRefusedWithALogLine) {
  Engine engine;
  auto result = Load(engine, R"({"objects": [
    {"name": "Button", "components": [{"type": "JournalComponent", "_onPoke": [
      {"target": "Target", "type": "JournalComponent", "operation": "SetMood", "dynamic": true}]}]},
    {"name": "Target", "components": [{"type": "JournalComponent"}]}]})");
  ASSERT_TRUE(result) << result.error;
  std::vector<std::string> errors;
  // The listener writes to the local errors by reference, so it has to be removed before the test
  // ends. It keeps only entries of level Error, so other log lines cannot upset the count.
  const int32_t token = runtime::Log::AddListener([&](const std::string& text, const std::string&, Log::Level level) {
    if (level == Log::Level::Error) errors.push_back(text);
  });
  // The value is known only when the event is raised, so the loader cannot refuse it earlier. Mood
  // has no value 2, so the operation is skipped and the field keeps Calm.
  JournalOn(engine, "Button")->_onPoke.Invoke(runtime::Argument{int32_t{2}});
  EXPECT_EQ(JournalOn(engine, "Target")->_mood, JournalComponent::Mood::Calm);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Event listener skipped: JournalComponent.SetMood refuses its argument: 2 is no value of this "
            "enumeration");
  // The listener still works after a refusal, and a raised string is matched against the names of
  // the enumeration.
  JournalOn(engine, "Button")->_onPoke.Invoke(runtime::Argument{std::string("Cross")});
  EXPECT_EQ(JournalOn(engine, "Target")->_mood, JournalComponent::Mood::Cross);
  runtime::Log::RemoveListener(token);
}

TEST(SceneLoad, Event_CodeListenerMayRemoveItselfWhileRaised) {
  runtime::Event event;
  int calls = 0;
  int32_t token = 0;
  // The token exists only after AddListener returns, so the lambda captures the variable by
  // reference and reads it when called. That is why token is declared on its own first.
  token = event.AddListener([&](const runtime::Argument&) {
    ++calls;
    event.RemoveListener(token);
  });
  event.AddListener([&](const runtime::Argument&) { ++calls; });
  event.Invoke();
  event.Invoke();
  // The first raise reaches both listeners and the second only the one that stayed, so 2 + 1 = 3.
  // Had the removal made the walk skip the next listener, the total would be 2.
  EXPECT_EQ(calls, 3);
}

// Gives each test a folder with one small scene file and makes it the only asset root for the
// length of the test.
class BackgroundLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time from sharing, and then
    // deleting, one folder.
    folder = std::filesystem::temp_directory_path() / ("fairway_scenes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a test asks for it.
    std::ofstream(folder / "scenes" / "Next.json") << R"({"objects": [{"name": "Next"}]})";
    runtime::Assets::SetRoots({folder});
  }
  void TearDown() override {
    // The roots are set for the whole process, so they are emptied before the folder goes; later
    // tests would otherwise inherit a path that no longer exists.
    runtime::Assets::SetRoots({});
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(BackgroundLoad, SceneManager_HeldActivationStopsProgressAtNineTenths) {
  Engine engine;
  GameObject* kept = engine.CreateObject("Kept");
  engine.DontDestroyOnLoad(kept);
  engine.CreateObject("Dropped");
  // With a least load time of 0.2 seconds, progress follows the clock in steps that can be
  // predicted, however quickly the tiny file is read.
  engine.Scenes().SetMinimumLoadSeconds(0.2);
  auto operation = engine.Scenes().LoadSceneAsync("Next");
  operation->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) engine.Frame(20000);
  // Five frames are 0.1 seconds, half of the minimum, and half of 0.9 is 0.45. One frame is worth
  // 0.09, so the tolerance of 0.01 does not hide a frame too many or too few.
  EXPECT_NEAR(operation->progress, 0.45f, 0.01f);
  for (int i = 0; i < 20; ++i) engine.Frame(20000);
  // By now 25 frames, or 0.5 seconds, have passed, well beyond the minimum. Progress stays at 0.9
  // because activation is held, and the old scene's objects are still alive.
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  EXPECT_FALSE(operation->isDone);
  EXPECT_NE(engine.Find("Dropped"), nullptr);
  operation->allowSceneActivation = true;
  // One frame after the release is enough to swap the scenes: Dropped goes with the old one, while
  // Kept stays because of DontDestroyOnLoad.
  engine.Frame(20000);
  EXPECT_TRUE(operation->isDone);
  EXPECT_FLOAT_EQ(operation->progress, 1.0f);
  EXPECT_EQ(engine.Find("Dropped"), nullptr);
  EXPECT_NE(engine.Find("Kept"), nullptr);
  EXPECT_NE(engine.Find("Next"), nullptr);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Next");
}

TEST_F(BackgroundLoad, SceneManager_MissingSceneEndsWithAnError) {
  Engine engine;
  auto operation = engine.Scenes().LoadSceneAsync("Absent");
  engine.Frame(20000);
  // A failed load also counts as done, so code that waits on isDone does not wait forever and has
  // to look at error to tell the two outcomes apart.
  EXPECT_TRUE(operation->isDone);
  EXPECT_NE(operation->error.find("scenes/Absent.json"), std::string::npos);
}

}  // namespace
}  // namespace runtime::testing
