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
    std::string m_reason;
};

using JsonFields::Field;

std::optional<float> FiniteNumber(const JsonValue& value) { return JsonFields::Float(&value, 3.0e38); }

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
    if (!keys || keys->IsNull())
        graph->Points.reset();
    else if (keys->IsList())
        graph->Points = ReadKeys(keys->AsList(), where);
    else
        throw ClipRefused{where + "\"keys\" is not a list"};
    if (const JsonValue* offset = Field(data, "offset"); offset && !offset->IsNull()) {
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

// Null when the path names no object; the clip keeps its other targets.
std::unique_ptr<UIAnimationTarget> ReadTarget(UIAnimationComp& component, const JsonValue& data, const std::string& clipName,
                                              std::string_view sourceName, const std::string& where)
{
    if (!data.IsDictionary())
        throw ClipRefused{where + "is not an object"};
    auto target = std::make_unique<UIAnimationTarget>();
    const JsonValue* graphs = Field(data, "graphs");
    if (!graphs || graphs->IsNull()) {
        target->Graphs.reset();
    } else if (graphs->IsList()) {
        for (std::size_t g = 0; g < graphs->AsList().size(); ++g)
            target->Graphs->push_back(ReadGraph(graphs->AsList()[g], where + "graph " + std::to_string(g) + " "));
    } else {
        throw ClipRefused{where + "\"graphs\" is not a list"};
    }
    target->IsFadeGroup = BoolField(data, "fadeGroup", where);

    std::string path;
    if (const JsonValue* value = Field(data, "path"); value && !value->IsNull()) {
        if (!value->IsString())
            throw ClipRefused{where + "\"path\" is not text"};
        path = value->AsString();
    }
    engine::SceneObject* owner = component.GetSceneObject();
    engine::Transform* root = owner ? owner->GetTransform() : nullptr;
    engine::Transform* transform = path.empty() ? root : (root ? root->Find(path) : nullptr);
    if (!transform) {
        engine::Console::Error("Animation clip '" + clipName + "' in '" + std::string(sourceName) + "': no object at \"" + path +
                               "\"; that target is left out");
        return nullptr;
    }
    engine::SceneObject* object = transform->GetSceneObject();
    target->Target = dynamic_cast<engine::ui::RectTransform*>(transform);
    target->TargetTransfrom = transform;
    target->Img = object->GetComponent<engine::ui::Image>();
    target->ImgRaw = object->GetComponent<engine::ui::RawImage>();
    target->TextPro = object->GetComponent<engine::ui::Text>();
    target->FadeGroup = object->GetComponent<engine::ui::CanvasGroup>();
    return target;
}

using Binder = std::function<void()>;

Binder ReadCall(UIAnimationComp& component, const JsonValue& data, const std::string& where)
{
    const JsonValue* call = Field(data, "call");
    const JsonValue* arg = Field(data, "arg");
    const std::string argument = arg && arg->IsString() ? arg->AsString() : std::string();
    if (arg && !arg->IsNull() && !arg->IsString())
        throw ClipRefused{where + "\"arg\" is not text"};
    engine::Ref<UIAnimationComp> self(&component);
    const std::string name = call && call->IsString() ? call->AsString() : std::string();
    if (name == "PlayAnim")
        return [self] { if (auto* live = self.Get()) live->PlayAnim(); };
    if (name == "PlayAnimByName")
        return [self, argument] { if (auto* live = self.Get()) live->PlayAnimByName(argument); };
    if (name == "PlayAudioByName")
        return [self, argument] { if (auto* live = self.Get()) live->PlayAudioByName(argument); };
    if (name == "PlayAudioButtonPressed")
        return [self] { if (auto* live = self.Get()) live->PlayAudioButtonPressed(); };
    throw ClipRefused{where + "has no known \"call\""};
}

bool ReadEvents(UIAnimationComp& component, const JsonValue& clipData, std::string_view key, engine::Event<>& event)
{
    const JsonValue* list = Field(clipData, key);
    if (!list || list->IsNull())
        return false;
    const std::string where = "\"" + std::string(key) + "\" ";
    if (!list->IsList())
        throw ClipRefused{where + "is not a list"};
    std::vector<Binder> calls;
    for (std::size_t i = 0; i < list->AsList().size(); ++i)
        calls.push_back(ReadCall(component, list->AsList()[i], where + "entry " + std::to_string(i) + " "));
    for (Binder& call : calls)
        event.Add(std::move(call));
    return !calls.empty();
}

std::unique_ptr<UIAnimComponentAnimation> ReadClip(UIAnimationComp& component, const JsonValue& data, const std::string& name,
                                                   std::string_view sourceName)
{
    auto clip = std::make_unique<UIAnimComponentAnimation>();
    clip->AnimationName = name;
    EVDSContainer timing;
    timing.Loop = BoolField(data, "loop", "");
    timing.Start = NumberField(data, "start", 0.0f, "");
    timing.End = NumberField(data, "end", 0.0f, "");
    clip->m_animContainer = timing;

    const JsonValue* targets = Field(data, "targets");
    if (targets && !targets->IsNull() && !targets->IsList())
        throw ClipRefused{"\"targets\" is not a list"};
    if (targets && targets->IsList()) {
        for (std::size_t t = 0; t < targets->AsList().size(); ++t) {
            const JsonValue& entry = targets->AsList()[t];
            if (entry.IsNull()) {
                clip->m_AnimationTargets.push_back(nullptr);  // reported each time the clip applies
                continue;
            }
            if (auto target = ReadTarget(component, entry, name, sourceName, "target " + std::to_string(t) + " "))
                clip->m_AnimationTargets.push_back(std::move(target));
        }
    }
    clip->UseOnStartEvent = ReadEvents(component, data, "onStart", clip->OnStart);
    clip->UseOnLoopEvent = ReadEvents(component, data, "onLoop", clip->OnLoop);
    clip->UseOnEndEvent = ReadEvents(component, data, "onEnd", clip->OnEnd);
    return clip;
}

// Scenes built again and again (every match) load the same few clip files: each text is read
// once and its tree kept. A text that does not parse is kept as a null tree.
std::shared_ptr<const JsonValue> ParsedClipFile(std::string_view text)
{
    constexpr std::size_t KEPT_FILES = 64;
    static std::unordered_map<std::string, std::shared_ptr<const JsonValue>> s_parsed;
    if (const auto it = s_parsed.find(std::string(text)); it != s_parsed.end())
        return it->second;
    auto root = std::make_shared<JsonValue>();
    try {
        *root = JSON::Deserialise(text);
    } catch (const std::exception&) {
        *root = JsonValue();
    }
    if (s_parsed.size() >= KEPT_FILES)
        s_parsed.clear();
    s_parsed.emplace(std::string(text), root);
    return root;
}

}  // namespace

UIAnimClipLoader::Result UIAnimClipLoader::LoadInto(UIAnimationComp& component, std::string_view text, std::string_view sourceName)
{
    Result result;
    const std::shared_ptr<const JsonValue> parsed = ParsedClipFile(text);
    const JsonValue& root = *parsed;
    const JsonValue* clips = Field(root, "clips");
    if (!clips || !clips->IsList()) {
        engine::Console::Error("Animation clips '" + std::string(sourceName) + "' have no \"clips\" list; none are loaded");
        return result;
    }
    for (std::size_t i = 0; i < clips->AsList().size(); ++i) {
        const JsonValue& data = clips->AsList()[i];
        const JsonValue* nameValue = Field(data, "name");
        const std::string name = nameValue && nameValue->IsString() ? nameValue->AsString() : "#" + std::to_string(i);
        try {
            if (!data.IsDictionary())
                throw ClipRefused{"it is not an object"};
            if (!nameValue || !nameValue->IsString() || nameValue->AsString().empty())
                throw ClipRefused{"it has no \"name\""};
            component.AddAnimation(ReadClip(component, data, name, sourceName));
            ++result.m_loaded;
        } catch (const ClipRefused& refused) {
            engine::Console::Error("Animation clip '" + name + "' in '" + std::string(sourceName) + "' is refused: " +
                                   refused.m_reason);
            ++result.m_refused;
        }
    }
    if (const JsonValue* current = Field(root, "animationName"); current && current->IsString()) {
        component.AnimationName = current->AsString();
        component.m_curAnimation = std::make_shared<UIAnimComponentAnimation>();
        component.m_curAnimation->AnimationName = current->AsString();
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

UIAnimClipLoader::Result UIAnimClipLoader::LoadBuiltIn(UIAnimationComp& component, const std::string& assetName)
{
    const auto text = engine::Resources::Load<engine::TextAsset>(assetName);
    return text ? LoadInto(component, text->Text(), assetName) : Result{};
}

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
    bool complete = true;
    for (const std::string_view clip : clips)
        if (!animations->GetAnimation(std::string(clip))) {
            engine::Console::Error("The " + std::string(owner) + "' clip file '" + assetName + "' has no clip '" + std::string(clip) + "'");
            complete = false;
        }
    engine::Object::DestroyImmediate(node);
    return complete;
}
