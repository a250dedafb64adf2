/*
 * Turns JSON clip text into animations on a component, in two stages. The text is first read into
 * plans that hold no scene objects and are kept by text; a load then resolves their target paths
 * under its own component and binds their calls to it. A malformed clip throws ClipRefused, which
 * is caught per clip and stored, so its neighbours still load. Bundle, built-in and raw text share
 * this path, and HasClips runs it on a temporary object to check a file.
 */
#include "app/animation/UIAnimClipLoader.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/animation/UIAnimationComp.h"
#include "core/json/Json.h"
#include "core/json/JsonFields.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/content/ContentBundle.h"

namespace {

// Indexed by the enum's value, so the order must match AnimationProperty exactly: "Alpha" stands
// at index 9 because Alpha = 9. A new property needs its name here at the same position and a
// higher ANIMATION_PROPERTY_COUNT.
const char* const PROPERTY_NAMES[ANIMATION_PROPERTY_COUNT] = {
    "Visible",      "PositionX",           "PositionY",           "ScaleX",
    "ScaleY",       "RotationZ",           "ColorR",              "ColorG",
    "ColorB",       "Alpha",               "Enabled",             "TextureTranslationX",
    "TextureTranslationY", "TextureRepetitionsX", "AnchorX",      "AnchorY",
    "DimensionsInheritanceAmountX", "DimensionsInheritanceAmountY", "DimensionsX", "DimensionsY",
    "Touchable"};

// Thrown inside one clip's read; the clip is refused and the file reads on.
struct ClipRefused
{
    // Finishes the logged sentence after "is refused: ", so it begins in lower case, for example:
    // target 2 graph 0 "keys" is not a list.
    std::string m_reason;
};

using JsonFields::Field;

// The limit of 3.0e38 lies just under the largest float, about 3.4e38. Callers turn an empty
// result into a refusal or a missing value.
std::optional<float> FiniteNumber(const JsonValue& value) { return JsonFields::Float(&value, 3.0e38); }

// An absent or null field gives the fallback, while a field of the wrong kind refuses the clip.
// `where` is put in front of the message and ends with a space, or is empty for the clip's own
// fields.
float NumberField(const JsonValue& object, std::string_view key, float fallback, const std::string& where)
{
    const JsonValue* value = Field(object, key);
    if (!value || value->IsNull())
        return fallback;
    const std::optional<float> number = FiniteNumber(*value);
    if (!number)
        throw ClipRefused{where + "\"" + std::string(key) + "\" is not a finite number"};
    return *number;
}

bool BoolField(const JsonValue& object, std::string_view key, const std::string& where)
{
    const JsonValue* value = Field(object, key);
    if (!value || value->IsNull())
        return false;
    if (!value->IsBool())
        throw ClipRefused{where + "\"" + std::string(key) + "\" is not true or false"};
    return value->AsBool();
}

// Takes the property by name or by number, so "Alpha" and 9 mean the same. A number must lie in 0
// to 20: -1, 21 and an unknown name all reach the throw. The range check has to come before the
// cast, which would accept any value.
AnimationProperty ReadProperty(const JsonValue* value, const std::string& where)
{
    if (value && value->IsString())
        for (int i = 0; i < ANIMATION_PROPERTY_COUNT; ++i)
            if (value->AsString() == PROPERTY_NAMES[i])
                return static_cast<AnimationProperty>(i);
    if (value && value->IsInteger() && value->AsInt64() >= 0 && value->AsInt64() < ANIMATION_PROPERTY_COUNT)
        return static_cast<AnimationProperty>(value->AsInt64());
    throw ClipRefused{where + "has no known \"property\""};
}

// Reads keys into (time, value, in, out) vectors. A two-part key gets zero tangents: [0.5, 1]
// becomes (0.5, 1, 0, 0). Three parts are refused, since one tangent alone would be ambiguous.
std::vector<engine::Vector4> ReadKeys(const JsonList& keys, const std::string& where)
{
    std::vector<engine::Vector4> points;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string at = where + "key " + std::to_string(k) + " ";
        if (!keys[k].IsList() || (keys[k].AsList().size() != 2 && keys[k].AsList().size() != 4))
            throw ClipRefused{at + "is not [time, value] or [time, value, in-tangent, out-tangent]"};
        const JsonList& parts = keys[k].AsList();
        const std::optional<float> time = FiniteNumber(parts[0]);
        const std::optional<float> value = FiniteNumber(parts[1]);
        if (!time || !value)
            throw ClipRefused{at + "has a time or value that is not a finite number"};
        float in = 0.0f;
        float out = 0.0f;
        if (parts.size() == 4) {
            const std::optional<float> inTangent = FiniteNumber(parts[2]);
            const std::optional<float> outTangent = FiniteNumber(parts[3]);
            if (!inTangent || !outTangent)
                throw ClipRefused{at + "has a tangent that is not a finite number"};
            in = *inTangent;
            out = *outTangent;
        }
        // Equal times pass, so a value can jump at one moment: times 0, 0.5, 0.5 are accepted,
        // while 0, 0.5, 0.4 refuse the clip at key 2.
        if (!points.empty() && *time < points.back().x)
            throw ClipRefused{at + "is earlier than the key before it"};
        points.emplace_back(*time, *value, in, out);
    }
    return points;
}

std::unique_ptr<EVDSGraph> ReadGraph(const JsonValue& data, const std::string& where)
{
    if (data.IsNull())
        return nullptr;  // broken data kept as it is: reported each time the clip applies it
    if (!data.IsDictionary())
        throw ClipRefused{where + "is not an object"};
    auto graph = std::make_unique<EVDSGraph>();
    graph->Property = ReadProperty(Field(data, "property"), where);
    const JsonValue* keys = Field(data, "keys");
    // A graph starts with an empty list, so missing keys must clear it to none; the two cases mean
    // different things when the clip is applied.
    if (!keys || keys->IsNull())
        graph->Points.reset();
    else if (keys->IsList())
        graph->Points = ReadKeys(keys->AsList(), where);
    else
        throw ClipRefused{where + "\"keys\" is not a list"};
    if (const JsonValue* offset = Field(data, "offset"); offset && !offset->IsNull()) {
        // The size is tested before indexing. A wrong shape and a part that is not a number both
        // end as an empty x or y, so one check below covers them: [3, "a"] has x = 3 but no y and
        // is refused.
        const std::optional<float> x = offset->IsList() && offset->AsList().size() == 2 ? FiniteNumber(offset->AsList()[0]) : std::nullopt;
        const std::optional<float> y = offset->IsList() && offset->AsList().size() == 2 ? FiniteNumber(offset->AsList()[1]) : std::nullopt;
        if (!x || !y)
            throw ClipRefused{where + "\"offset\" is not [x, y]"};
        graph->PositionOffset = {*x, *y};
    }
    graph->ReverseZRotation = BoolField(data, "reverseZRotation", where);
    graph->AnimateOutline = BoolField(data, "animateOutline", where);
    return graph;
}

// A clip file is read once into plans; each load makes the clips from them and finds the targets
// under its own component, so a file's errors are reported at every load as before.
struct TargetPlan
{
    // The graphs are const and shared: clips made from the same plan point to the same key data,
    // so nothing may change it through one of them. None means the data had no "graphs", unlike an
    // empty list.
    std::optional<std::vector<std::shared_ptr<const EVDSGraph>>> m_graphs = std::vector<std::shared_ptr<const EVDSGraph>>{};
    bool m_fadeGroup = false;
    std::string m_path;
};

enum class CallKind
{
    PlayAnim,
    PlayAnimByName,
    PlayAudioByName,
    PlayAudioButtonPressed,
};

struct CallPlan
{
    CallKind m_kind = CallKind::PlayAnim;
    std::string m_argument;
};

struct ClipPlan
{
    std::string m_name;
    EVDSContainer m_timing;
    /// None for a null entry in the data.
    std::vector<std::optional<TargetPlan>> m_targets;
    // None when the data has no such list. BindEvents treats that like an empty list, so neither
    // turns the event on.
    std::optional<std::vector<CallPlan>> m_onStart, m_onLoop, m_onEnd;
    /// Set when the clip is refused after the targets above were read.
    std::optional<std::string> m_refusal;
};

struct FilePlan
{
    bool m_hasClips = false;
    std::vector<ClipPlan> m_clips;
    std::optional<std::string> m_animationName;
};

TargetPlan ReadTarget(const JsonValue& data, const std::string& where)
{
    if (!data.IsDictionary())
        throw ClipRefused{where + "is not an object"};
    TargetPlan target;
    const JsonValue* graphs = Field(data, "graphs");
    if (!graphs || graphs->IsNull()) {
        target.m_graphs.reset();
    } else if (graphs->IsList()) {
        // A null graph keeps its place as a null entry, so later graphs keep their index.
        for (std::size_t g = 0; g < graphs->AsList().size(); ++g)
            target.m_graphs->push_back(ReadGraph(graphs->AsList()[g], where + "graph " + std::to_string(g) + " "));
    } else {
        throw ClipRefused{where + "\"graphs\" is not a list"};
    }
    target.m_fadeGroup = BoolField(data, "fadeGroup", where);
    // A missing or null path stays empty, which MakeTarget reads as the component's own object.
    if (const JsonValue* value = Field(data, "path"); value && !value->IsNull()) {
        if (!value->IsString())
            throw ClipRefused{where + "\"path\" is not text"};
        target.m_path = value->AsString();
    }
    return target;
}

// A missing "arg" becomes an empty string, and one that is not text is refused even for calls that
// take no argument. A missing or unknown "call" refuses the whole clip.
CallPlan ReadCall(const JsonValue& data, const std::string& where)
{
    const JsonValue* call = Field(data, "call");
    const JsonValue* arg = Field(data, "arg");
    if (arg && !arg->IsNull() && !arg->IsString())
        throw ClipRefused{where + "\"arg\" is not text"};
    CallPlan plan;
    plan.m_argument = arg && arg->IsString() ? arg->AsString() : std::string();
    const std::string name = call && call->IsString() ? call->AsString() : std::string();
    if (name == "PlayAnim")
        plan.m_kind = CallKind::PlayAnim;
    else if (name == "PlayAnimByName")
        plan.m_kind = CallKind::PlayAnimByName;
    else if (name == "PlayAudioByName")
        plan.m_kind = CallKind::PlayAudioByName;
    else if (name == "PlayAudioButtonPressed")
        plan.m_kind = CallKind::PlayAudioButtonPressed;
    else
        throw ClipRefused{where + "has no known \"call\""};
    return plan;
}

std::optional<std::vector<CallPlan>> ReadEvents(const JsonValue& clipData, std::string_view key)
{
    const JsonValue* list = Field(clipData, key);
    if (!list || list->IsNull())
        return std::nullopt;
    const std::string where = "\"" + std::string(key) + "\" ";
    if (!list->IsList())
        throw ClipRefused{where + "is not a list"};
    std::vector<CallPlan> calls;
    for (std::size_t i = 0; i < list->AsList().size(); ++i)
        calls.push_back(ReadCall(list->AsList()[i], where + "entry " + std::to_string(i) + " "));
    return calls;
}

// Fills the caller's plan in place, so what was read before a throw remains in it. If target 1 is
// malformed, target 0 is already stored, and LoadInto still looks up its object and can report it
// missing.
void ReadClip(const JsonValue& data, ClipPlan& clip)
{
    if (!data.IsDictionary())
        throw ClipRefused{"it is not an object"};
    const JsonValue* nameValue = Field(data, "name");
    if (!nameValue || !nameValue->IsString() || nameValue->AsString().empty())
        throw ClipRefused{"it has no \"name\""};
    clip.m_timing.Loop = BoolField(data, "loop", "");
    clip.m_timing.Start = NumberField(data, "start", 0.0f, "");
    clip.m_timing.End = NumberField(data, "end", 0.0f, "");
    const JsonValue* targets = Field(data, "targets");
    if (targets && !targets->IsNull() && !targets->IsList())
        throw ClipRefused{"\"targets\" is not a list"};
    if (targets && targets->IsList()) {
        for (std::size_t t = 0; t < targets->AsList().size(); ++t) {
            const JsonValue& entry = targets->AsList()[t];
            // A null entry is kept as an empty plan, so the clip later gets a null target in the
            // same place.
            if (entry.IsNull())
                clip.m_targets.emplace_back(std::nullopt);
            else
                clip.m_targets.emplace_back(ReadTarget(entry, "target " + std::to_string(t) + " "));
        }
    }
    clip.m_onStart = ReadEvents(data, "onStart");
    clip.m_onLoop = ReadEvents(data, "onLoop");
    clip.m_onEnd = ReadEvents(data, "onEnd");
}

FilePlan ReadFile(std::string_view text)
{
    JsonValue root;
    try {
        root = JSON::Deserialise(text);
    } catch (const std::exception&) {
        // Text that fails to parse is treated like text without clips: the root holds no "clips"
        // list, m_hasClips stays false and LoadInto logs it. The failure is kept with the plan
        // like a good read.
        root = JsonValue();
    }
    FilePlan file;
    const JsonValue* clips = Field(root, "clips");
    if (!clips || !clips->IsList())
        return file;
    file.m_hasClips = true;
    // The try block sits inside the loop, so a refusal ends one clip and the next index goes on.
    // If clip 1 of 3 is malformed, clips 0 and 2 still load.
    for (std::size_t i = 0; i < clips->AsList().size(); ++i) {
        const JsonValue& data = clips->AsList()[i];
        const JsonValue* nameValue = Field(data, "name");
        ClipPlan& clip = file.m_clips.emplace_back();
        // The index names a clip without a text name in the error log: the third entry becomes
        // "#2". Such a clip is always refused by ReadClip, so this label does not become an
        // animation's name.
        clip.m_name = nameValue && nameValue->IsString() ? nameValue->AsString() : "#" + std::to_string(i);
        try {
            ReadClip(data, clip);
        } catch (const ClipRefused& refused) {
            clip.m_refusal = refused.m_reason;
        }
    }
    if (const JsonValue* current = Field(root, "animationName"); current && current->IsString())
        file.m_animationName = current->AsString();
    return file;
}

// Scenes built again and again (every match) load the same few clip files: each text is read
// once and its plans kept.
std::shared_ptr<const FilePlan> PlannedClipFile(std::string_view text)
{
    // A bound on memory, as each entry holds the full text and its plans. When 64 are kept, the
    // next new text empties the whole map before it is added, and the dropped texts are read again
    // if asked for.
    constexpr std::size_t KEPT_FILES = 64;
    // Looked up by the text itself, without copying it for the key.
    struct TextHash
    {
        using is_transparent = void;
        // Hashes a view so that a lookup needs no std::string. The map accepts this only with
        // is_transparent here and the transparent std::equal_to<> beside it.
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Shared by all loads without a lock, so loading must stay on one thread. The key is the text
    // and not the asset name, so changed content under the same name gets a plan of its own.
    static std::unordered_map<std::string, std::shared_ptr<const FilePlan>, TextHash, std::equal_to<>> s_planned;
    if (const auto it = s_planned.find(text); it != s_planned.end())
        return it->second;
    auto plan = std::make_shared<const FilePlan>(ReadFile(text));
    if (s_planned.size() >= KEPT_FILES)
        s_planned.clear();
    s_planned.emplace(std::string(text), plan);
    // Returned as shared ownership: a caller still working through the plan keeps it alive even if
    // a nested load clears the map.
    return plan;
}

// Null when the path names no object; the clip keeps its other targets.
std::unique_ptr<UIAnimationTarget> MakeTarget(UIAnimationComp& component, const TargetPlan& plan, const std::string& clipName,
                                              std::string_view sourceName)
{
    engine::SceneObject* owner = component.GetSceneObject();
    engine::Transform* root = owner ? owner->GetTransform() : nullptr;
    // An empty path means the component's own object; otherwise the path is searched from there. A
    // component without an object has no root, so either case ends in the error below.
    engine::Transform* transform = plan.m_path.empty() ? root : (root ? root->Find(plan.m_path) : nullptr);
    if (!transform) {
        engine::Console::Error("Animation clip '" + clipName + "' in '" + std::string(sourceName) + "': no object at \"" +
                               plan.m_path + "\"; that target is left out");
        return nullptr;
    }
    auto target = std::make_unique<UIAnimationTarget>();
    target->Graphs = plan.m_graphs;
    target->IsFadeGroup = plan.m_fadeGroup;
    engine::SceneObject* object = transform->GetSceneObject();
    // Null for a plain transform, as on a 3D object; TargetTransfrom still holds the transform
    // then.
    target->Target = dynamic_cast<engine::ui::RectTransform*>(transform);
    target->TargetTransfrom = transform;
    target->Img = object->GetComponent<engine::ui::Image>();
    target->ImgRaw = object->GetComponent<engine::ui::RawImage>();
    target->TextPro = object->GetComponent<engine::ui::Text>();
    target->FadeGroup = object->GetComponent<engine::ui::CanvasGroup>();
    return target;
}

// Wraps a planned call in a function that holds a reference instead of a raw pointer, so an event
// raised after the component is gone does nothing. The argument is copied into the function, which
// may outlive the plan.
std::function<void()> MakeCall(const engine::Ref<UIAnimationComp>& self, const CallPlan& plan)
{
    switch (plan.m_kind) {
    case CallKind::PlayAnim: return [self] { if (auto* live = self.Get()) live->PlayAnim(); };
    case CallKind::PlayAnimByName:
        return [self, argument = plan.m_argument] { if (auto* live = self.Get()) live->PlayAnimByName(argument); };
    case CallKind::PlayAudioByName:
        return [self, argument = plan.m_argument] { if (auto* live = self.Get()) live->PlayAudioByName(argument); };
    case CallKind::PlayAudioButtonPressed: return [self] { if (auto* live = self.Get()) live->PlayAudioButtonPressed(); };
    }
    return {};
}

// Returns whether the event has something to call, which becomes the clip's UseOn... flag. Two
// calls give true; an empty list and a missing one both give false.
bool BindEvents(UIAnimationComp& component, const std::optional<std::vector<CallPlan>>& calls, engine::Event<>& event)
{
    if (!calls)
        return false;
    const engine::Ref<UIAnimationComp> self(&component);
    for (const CallPlan& call : *calls)
        event.Add(MakeCall(self, call));
    return !calls->empty();
}

}  // namespace

UIAnimClipLoader::Result UIAnimClipLoader::LoadInto(UIAnimationComp& component, std::string_view text, std::string_view sourceName)
{
    Result result;
    const std::shared_ptr<const FilePlan> file = PlannedClipFile(text);
    // An empty "clips" list is not an error: it passes here, loads nothing and logs nothing.
    if (!file->m_hasClips) {
        engine::Console::Error("Animation clips '" + std::string(sourceName) + "' have no \"clips\" list; none are loaded");
        return result;
    }
    for (const ClipPlan& plan : file->m_clips) {
        auto clip = std::make_unique<UIAnimComponentAnimation>();
        // Targets are made before the refusal is checked, so a refused clip also reports its
        // missing objects. A null entry is stored as a null target, while a target whose object is
        // not found is left out, which moves later targets forward.
        for (const std::optional<TargetPlan>& target : plan.m_targets) {
            if (!target)
                clip->m_AnimationTargets.push_back(nullptr);  // reported each time the clip applies
            else if (auto made = MakeTarget(component, *target, plan.m_name, sourceName))
                clip->m_AnimationTargets.push_back(std::move(made));
        }
        // The unfinished clip is dropped with its targets when the loop continues; just the count
        // and the log remain.
        if (plan.m_refusal) {
            engine::Console::Error("Animation clip '" + plan.m_name + "' in '" + std::string(sourceName) + "' is refused: " +
                                   *plan.m_refusal);
            ++result.m_refused;
            continue;
        }
        clip->AnimationName = plan.m_name;
        clip->m_animContainer = plan.m_timing;
        clip->UseOnStartEvent = BindEvents(component, plan.m_onStart, clip->OnStart);
        clip->UseOnLoopEvent = BindEvents(component, plan.m_onLoop, clip->OnLoop);
        clip->UseOnEndEvent = BindEvents(component, plan.m_onEnd, clip->OnEnd);
        // Comes last because it hands over ownership: `clip` is empty afterwards, so its name,
        // timing and events must be set before.
        component.AddAnimation(std::move(clip));
        ++result.m_loaded;
    }
    // Runs after the clips, whatever their outcome. The current animation becomes a new object
    // carrying the name alone, without targets or timing, and replaces the one the component had.
    if (file->m_animationName) {
        component.AnimationName = *file->m_animationName;
        component.m_curAnimation = std::make_shared<UIAnimComponentAnimation>();
        component.m_curAnimation->AnimationName = *file->m_animationName;
    }
    return result;
}

UIAnimClipLoader::Result UIAnimClipLoader::LoadFromBundle(UIAnimationComp& component, const engine::content::ContentBundle& bundle,
                                                          std::string_view assetName)
{
    const std::optional<std::string> text = bundle.LoadText(assetName);
    if (!text) {
        engine::Console::Error("Animation clips not found: " + std::string(assetName));
        return {};
    }
    return LoadInto(component, *text, assetName);
}

// Returns an empty result when the asset is missing, without logging here; LoadFromBundle logs
// that case itself.
UIAnimClipLoader::Result UIAnimClipLoader::LoadBuiltIn(UIAnimationComp& component, const std::string& assetName)
{
    const auto text = engine::Resources::Load<engine::TextAsset>(assetName);
    return text ? LoadInto(component, text->Text(), assetName) : Result{};
}

// Checks a file by really loading it, so a refused clip counts as missing just like an absent one.
// A clip whose paths name no object still counts as present, because MakeTarget drops the target
// and not the clip.
bool UIAnimClipLoader::HasClips(const std::string& assetName, const std::vector<std::string_view>& clips, std::string_view owner)
{
    const auto text = engine::Resources::Load<engine::TextAsset>(assetName);
    if (!text) {
        engine::Console::Error("The " + std::string(owner) + "' clip file '" + assetName + "' is missing");
        return false;
    }
    engine::SceneObject* node = engine::ui::CreateUIObject("ClipCheck");
    auto* animations = node->AddComponent<UIAnimationComp>();
    LoadInto(*animations, text->Text(), assetName);
    // The loop goes on after a miss, so one run logs each absent clip: asking for three with two
    // absent gives two errors and false.
    bool complete = true;
    for (const std::string_view clip : clips)
        if (!animations->GetAnimation(std::string(clip))) {
            engine::Console::Error("The " + std::string(owner) + "' clip file '" + assetName + "' has no clip '" + std::string(clip) + "'");
            complete = false;
        }
    // The temporary object must not stay in the scene. The loop above has no early return that
    // could skip this.
    engine::Object::DestroyImmediate(node);
    return complete;
}
