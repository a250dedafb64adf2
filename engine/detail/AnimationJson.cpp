/*
 * Builds animation clips and animator controllers from JSON text. Both public functions go through
 * Read, which parses the text, hands the root to a builder and turns syntax and format errors into
 * a console message and a null result. The builders throw FormatError at the first problem, so a
 * half-built object never reaches the caller. A controller is built in a fixed order, parameters,
 * clips and then layers, because transitions are checked against the parameters and states look up
 * the clips.
 */
#include "engine/detail/AnimationJson.h"

#include <map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/detail/JsonRead.h"

namespace engine::detail {
namespace {

using Value = rapidjson::Value;

using json::Boolean;
using json::FormatError;
using json::Member;
using json::Number;
using json::Text;

// A missing list counts as empty, so callers can loop without a test, while a value of another
// type is an error. The result refers either to the shared empty list or into the document, so it
// must not outlive the document.
const Value& Array(const Value& object, const char* key)
{
    static const Value empty(rapidjson::kArrayType);
    const Value* v = Member(object, key);
    if (!v)
        return empty;
    if (!v->IsArray())
        throw FormatError(std::string("\"") + key + "\" must be a list");
    return *v;
}

// A name passed in wins over the one in the JSON; the "name" member is read only when the argument
// is empty.
std::shared_ptr<AnimationClip> ClipFrom(const Value& root, std::string name)
{
    if (!root.IsObject())
        throw FormatError("a clip must be an object");
    if (name.empty())
        name = Text(root, "name");
    auto clip = std::make_shared<AnimationClip>(name);
    const float length = Number(root, "length", 1.0f);
    // Written as a negated comparison so that NaN is refused along with negative numbers.
    if (!(length >= 0.0f))
        throw FormatError("\"length\" must not be negative");
    clip->SetLength(length);
    clip->SetLooping(Boolean(root, "loop", false));
    for (const Value& e : Array(root, "events").GetArray()) {
        AnimationEvent event;
        event.m_time = Number(e, "time", 0.0f);
        event.m_functionName = Text(e, "function");
        // An event without a function name would have nothing to call, so the whole clip is
        // rejected.
        if (event.m_functionName.empty())
            throw FormatError("an event needs a \"function\"");
        event.m_intParameter = static_cast<int>(Number(e, "int", 0.0f));
        event.m_floatParameter = Number(e, "float", 0.0f);
        event.m_stringParameter = Text(e, "string");
        clip->AddEvent(std::move(event));
    }
    for (const Value& c : Array(root, "curves").GetArray()) {
        TransformCurve curve;
        curve.m_path = Text(c, "path");
        // A curve that leaves out "property" animates the local position; an unknown name is an
        // error and does not fall back to that.
        const std::string property = Text(c, "property", "localPosition");
        if (property == "localPosition")
            curve.m_property = CurveProperty::LocalPosition;
        else if (property == "localEulerAngles")
            curve.m_property = CurveProperty::LocalEulerAngles;
        else if (property == "localScale")
            curve.m_property = CurveProperty::LocalScale;
        else
            throw FormatError("unknown curve property \"" + property + "\"");
        float last = -1.0f;
        for (const Value& k : Array(c, "keys").GetArray()) {
            const Value* value = Member(k, "value");
            if (!value)
                throw FormatError("a key needs a \"value\"");
            TransformCurve::Key key{Number(k, "time", 0.0f), json::Triple(*value, "a key's \"value\"")};
            // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.2 throws. Keys are not
            // sorted here, so the file must already list them in order.
            if (key.m_time < last)
                throw FormatError("curve keys must be in time order");
            last = key.m_time;
            curve.m_keys.push_back(key);
        }
        clip->AddCurve(std::move(curve));
    }
    return clip;
}

// The lookup is exact and case-sensitive, so "ifnot" is unknown while "ifNot" is accepted.
AnimatorConditionMode ModeFrom(const std::string& mode)
{
    static const std::map<std::string, AnimatorConditionMode> modes{
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
    const auto it = modes.find(mode);
    if (it == modes.end())
        throw FormatError("unknown condition mode \"" + mode + "\"");
    return it->second;
}

// Reads a list of transitions, for one state or for the any-state list. The controller must
// already hold its parameters, since conditions are checked against them. Destinations are only
// required to be non-empty here; ControllerFrom checks that they exist once the layer's states are
// all known.
std::vector<AnimatorTransition> TransitionsFrom(const Value& list, const AnimatorController& controller)
{
    std::vector<AnimatorTransition> transitions;
    for (const Value& t : list.GetArray()) {
        AnimatorTransition transition;
        transition.m_destination = Text(t, "to");
        if (transition.m_destination.empty())
            throw FormatError("a transition needs \"to\"");
        transition.m_hasExitTime = Boolean(t, "hasExitTime", false);
        transition.m_exitTime = Number(t, "exitTime", 1.0f);
        transition.m_duration = Number(t, "duration", 0.25f);
        transition.m_fixedDuration = Boolean(t, "fixedDuration", true);
        transition.m_offset = Number(t, "offset", 0.0f);
        for (const Value& c : Array(t, "conditions").GetArray()) {
            AnimatorCondition condition;
            condition.m_parameter = Text(c, "parameter");
            condition.m_mode = ModeFrom(Text(c, "mode", "if"));
            condition.m_threshold = Number(c, "threshold", 0.0f);
            // A misspelt parameter name is reported at load time here, with the name in the
            // message.
            bool known = false;
            for (const AnimatorParameter& p : controller.Parameters())
                known = known || p.m_name == condition.m_parameter;
            if (!known)
                throw FormatError("a condition names the unknown parameter \"" + condition.m_parameter + "\"");
            transition.m_conditions.push_back(std::move(condition));
        }
        transitions.push_back(std::move(transition));
    }
    return transitions;
}

// Builds the whole controller or throws. Parameters have to be complete before the first layer is
// read, because TransitionsFrom looks them up in this same controller.
std::shared_ptr<AnimatorController> ControllerFrom(const Value& root, std::string name)
{
    if (!root.IsObject())
        throw FormatError("a controller must be an object");
    if (name.empty())
        name = Text(root, "name");
    auto controller = std::make_shared<AnimatorController>(name);
    for (const Value& p : Array(root, "parameters").GetArray()) {
        AnimatorParameter parameter;
        parameter.m_name = Text(p, "name");
        const std::string type = Text(p, "type", "float");
        if (type == "float")
            parameter.m_type = AnimatorParameterType::Float;
        else if (type == "int")
            parameter.m_type = AnimatorParameterType::Int;
        else if (type == "bool")
            parameter.m_type = AnimatorParameterType::Bool;
        else if (type == "trigger")
            parameter.m_type = AnimatorParameterType::Trigger;
        else
            throw FormatError("unknown parameter type \"" + type + "\"");
        // Defaults are stored as floats whatever the type, so true becomes 1 and false 0. Anything
        // other than a boolean is read as a number, with 0 when it is missing.
        const Value* initial = Member(p, "default");
        if (initial && initial->IsBool())
            parameter.m_default = initial->GetBool() ? 1.0f : 0.0f;
        else
            parameter.m_default = Number(p, "default", 0.0f);
        controller->Parameters().push_back(std::move(parameter));
    }
    // Clips are keyed by their own "name", since none is passed in. When two share a name, the
    // later one replaces the earlier.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    for (const Value& c : Array(root, "clips").GetArray()) {
        auto clip = ClipFrom(c, {});
        clips[clip->Name()] = clip;
    }
    // Clips defined in this controller are tried first and so hide a resource of the same name. A
    // name found in neither place is an error.
    auto clipNamed = [&](const std::string& clipName) {
        if (const auto it = clips.find(clipName); it != clips.end())
            return it->second;
        if (auto built = Resources::Load<AnimationClip>(clipName))
            return built;
        throw FormatError("no clip \"" + clipName + "\"");
    };

    // Holds pointers because rapidjson values cannot be copied. They point into the document,
    // which Read keeps alive until the controller is finished.
    std::vector<const Value*> layers;
    for (const Value& l : Array(root, "layers").GetArray())
        layers.push_back(&l);
    // With "layers" missing or empty, the root itself is read as the only layer, so a simple
    // controller can put "states" at the top level. Its "name" then also becomes the layer's name.
    if (layers.empty())
        layers.push_back(&root);
    for (const Value* l : layers) {
        AnimatorLayer layer;
        layer.m_name = Text(*l, "name", "Base Layer");
        for (const Value& s : Array(*l, "states").GetArray()) {
            AnimatorState state;
            state.m_name = Text(s, "name");
            if (state.m_name.empty())
                throw FormatError("a state needs a \"name\"");
            // A string refers to a clip by name, while anything else is read as a clip written in
            // place, which takes the state's name even if it has its own. A state may also have no
            // clip at all.
            if (const Value* clip = Member(s, "clip")) {
                if (clip->IsString())
                    state.m_clip = clipNamed(clip->GetString());
                else
                    state.m_clip = ClipFrom(*clip, state.m_name);
            }
            state.m_speed = Number(s, "speed", 1.0f);
            state.m_transitions = TransitionsFrom(Array(s, "transitions"), *controller);
            layer.m_states.push_back(std::move(state));
        }
        // Must come before the next statement, which takes the first state as the default and
        // would be undefined on an empty list.
        if (layer.m_states.empty())
            throw FormatError("layer \"" + layer.m_name + "\" has no states");
        layer.m_defaultState = Text(*l, "defaultState", layer.m_states.front().m_name);
        layer.m_anyStateTransitions = TransitionsFrom(Array(*l, "anyState"), *controller);
        if (!layer.FindState(layer.m_defaultState))
            throw FormatError("no default state \"" + layer.m_defaultState + "\"");
        // Runs after the layer's states are all read, so a state may lead to one listed further
        // down: "Idle" can name "Run" before "Run" appears. The search covers this layer only, so
        // a transition cannot cross into another.
        auto check = [&](const std::vector<AnimatorTransition>& list) {
            for (const AnimatorTransition& t : list)
                if (!layer.FindState(t.m_destination))
                    throw FormatError("a transition leads to the unknown state \"" + t.m_destination + "\"");
        };
        check(layer.m_anyStateTransitions);
        for (const AnimatorState& state : layer.m_states)
            check(state.m_transitions);
        // The layer is moved from here, so the checks above, which search it by reference, have to
        // be done first.
        controller->Layers().push_back(std::move(layer));
    }
    return controller;
}

// Shared frame for both readers; the return type follows from the builder passed in. The document
// is destroyed on return, so the result must not point into it. Only FormatError is caught, and
// other exceptions pass through to the caller.
template <class F>
auto Read(std::string_view json, const std::string& what, const std::string& name, F&& from) -> decltype(from(Value{}))
{
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) {
        // The offset is the position in the text at which parsing stopped, which helps to find the
        // mistake in a long file.
        Console::Error(what + " '" + name + "' is not JSON: " + rapidjson::GetParseError_En(document.GetParseError()) +
                       " at " + std::to_string(document.GetErrorOffset()));
        return nullptr;
    }
    try {
        return from(document);
    } catch (const FormatError& e) {
        Console::Error(what + " '" + name + "' is malformed: " + e.what());
        return nullptr;
    }
}

}  // namespace

// The name serves both as the label in error messages and as the clip's name. If it is empty,
// messages show empty quotes even when the JSON has a "name".
std::shared_ptr<AnimationClip> AnimationJson::ReadClip(std::string_view json, std::string name)
{
    return Read(json, "Animation clip", name, [&](const Value& root) { return ClipFrom(root, name); });
}

// Returns null after logging if the text or anything in it is refused, including a clip written
// inside a state.
std::shared_ptr<AnimatorController> AnimationJson::ReadController(std::string_view json, std::string name)
{
    return Read(json, "Animator controller", name, [&](const Value& root) { return ControllerFrom(root, name); });
}

}  // namespace engine::detail
