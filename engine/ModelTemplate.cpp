/*
 * Turns JSON text into reusable model templates and finds asset files in the content folder.
 * FromJson reads the text into a tree of Part values, looking up textures and controllers on the
 * way, and hands the finished tree to a Template inside a ModelBuilder. Instantiating walks that
 * constant tree with Build, which adds components and child objects; ModelTemplate::Build and
 * HasPart get back to the same tree through RootOf. In front of this, FindInContent maps a
 * resource name to a file and Read picks a reader by extension and "kind". Malformed models travel
 * as FormatError up to FromJson, which logs them and returns null.
 */
#include "engine/ModelTemplate.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Collider.h"
#include "engine/Console.h"
#include "engine/ImageConversion.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/detail/JsonRead.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

using Value = rapidjson::Value;

using detail::json::FormatError;
using detail::json::Member;
using detail::json::Text;

// One node of a model as read from JSON, with textures and controllers already looked up. The
// initial values are what a part gets for keys it leaves out. Once FromJson has wrapped the tree
// it is constant, and all objects built from the template read the same one.
struct Part
{
    std::string m_name;
    Vector3 m_position = Vector3::Zero();
    // Euler angles, passed as they are to SetLocalEulerAngles.
    Vector3 m_rotation = Vector3::Zero();
    Vector3 m_scale = Vector3::One();
    bool m_active = true;
    int m_layer = 0;
    std::string m_tag;
    // Empty for a part that draws no shape; Build then adds no mesh renderer, whatever m_skinned
    // says.
    std::optional<PrimitiveType> m_mesh;
    /// The shape with texture-coordinate channels of its own, when the part gives any.
    std::shared_ptr<Mesh> m_ownMesh;
    bool m_skinned = false;
    // The pattern for copies: Build gives each renderer a new Material made from it, so changing
    // one object's material leaves this one alone.
    std::shared_ptr<Material> m_material;
    // Empty for no collider, otherwise "sphere" or "box"; PartFrom refuses other words.
    std::string m_collider;
    // Together with m_size and m_center this fits the ready-made shapes by default: radius 0.5 for
    // the sphere and 1 × 1 × 1 for the cube, both 1 unit across.
    float m_radius = 0.5f;
    Vector3 m_size = Vector3::One();
    Vector3 m_center = Vector3::Zero();
    bool m_trigger = false;
    bool m_body = false;
    std::shared_ptr<AnimatorController> m_controller;
    /// "particles": an emitter; "trail": a trail renderer.
    std::optional<ParticleSystem::MainModule> m_particles;
    struct Trail
    {
        float m_time = 5.0f;
        float m_minVertexDistance = 0.1f;
        float m_width = 1.0f;
        bool m_emitting = true;
    };
    std::optional<Trail> m_trail;
    // Kept in file order, which is also the order in which Build creates the child objects.
    std::vector<Part> m_children;
};

// Lenient on purpose of its callers' defaults: a missing key and a value of another type both give
// the fallback, without an error.
bool Flag(const Value& object, const char* key, bool fallback)
{
    const Value* v = Member(object, key);
    return v && v->IsBool() ? v->GetBool() : fallback;
}

// As Flag does, takes the fallback for a missing key or a value that is not a number. Whole
// numbers are accepted too, since GetDouble converts them.
float Number(const Value& object, const char* key, float fallback)
{
    const Value* v = Member(object, key);
    return v && v->IsNumber() ? static_cast<float>(v->GetDouble()) : fallback;
}

// The fallback covers only a missing key. A value that is there goes to the shared reader whatever
// its type, with the quoted key as its name for messages.
Vector3 Triple(const Value& object, const char* key, const Vector3& fallback)
{
    const Value* v = Member(object, key);
    if (!v)
        return fallback;
    return detail::json::Triple(*v, std::string("\"") + key + "\"");
}

// Builds the pattern material of a part. The groups "floats", "vectors", "colors" and "textures"
// are skipped when they are not objects, but a wrong entry inside "floats" or "textures" throws
// and so fails the whole model.
std::shared_ptr<Material> MaterialFrom(const Value& m)
{
    if (!m.IsObject())
        throw FormatError("\"material\" must be an object");
    auto material = std::make_shared<Material>(std::make_shared<Shader>(Text(m, "shader", "Standard")));
    material->SetName(Text(m, "name", "Material"));
    if (const Value* floats = Member(m, "floats"); floats && floats->IsObject())
        for (const auto& f : floats->GetObject()) {
            if (!f.value.IsNumber())
                throw FormatError(std::string("float \"") + f.name.GetString() + "\" must be a number");
            material->SetFloat(f.name.GetString(), static_cast<float>(f.value.GetDouble()));
        }
    // Both groups hold four numbers per entry and end in SetVector; "colors" is read second, so
    // its call comes last for a name given in both.
    for (const char* key : {"vectors", "colors"})
        if (const Value* vectors = Member(m, key); vectors && vectors->IsObject())
            for (const auto& v : vectors->GetObject()) {
                float n[4];
                detail::json::Numbers(v.value, n, 4, std::string("\"") + v.name.GetString() + "\"");
                material->SetVector(v.name.GetString(), {n[0], n[1], n[2], n[3]});
            }
    if (const Value* textures = Member(m, "textures"); textures && textures->IsObject())
        for (const auto& t : textures->GetObject()) {
            if (!t.value.IsString())
                throw FormatError(std::string("texture \"") + t.name.GetString() + "\" must name a resource");
            // Looked up while reading, so a missing texture is reported when the model loads and
            // not at some later Instantiate. This lookup can itself lead to another content file
            // being read.
            auto texture = Resources::Load<Texture>(t.value.GetString());
            if (!texture)
                throw FormatError(std::string("no texture \"") + t.value.GetString() + "\"");
            material->SetTexture(t.name.GetString(), texture);
        }
    return material;
}

// "uvs": {"1": [[u, v], ...], ...}: channels 1 to 7 of the shape, one pair per vertex.
std::shared_ptr<Mesh> MeshWithUVs(const Part& part, const Value& uvs)
{
    if (!part.m_mesh)
        throw FormatError("\"uvs\" needs a \"mesh\"");
    if (!uvs.IsObject())
        throw FormatError("\"uvs\" must be an object of channels");
    // Works on a copy, because Primitives::GetMesh hands the same mesh to all its callers and
    // channels set there would appear on every part with that shape. Channels not named in the
    // JSON keep what the shape has, channel 0 among them.
    auto mesh = std::make_shared<Mesh>(*Primitives::GetMesh(*part.m_mesh));
    for (const auto& channel : uvs.GetObject()) {
        const std::string name = channel.name.GetString();
        // One digit only: "3" gives '3' - '0' = 3, while "0", "8" and "12" give -1 and are refused
        // below.
        const int index = name.size() == 1 && name[0] >= '1' && name[0] <= '7' ? name[0] - '0' : -1;
        if (index < 0)
            throw FormatError("uv channel \"" + name + "\" is not 1 to 7");
        // The array test comes first because Size() may only be asked of an array. A quad has four
        // vertices, so a list of one pair is refused.
        if (!channel.value.IsArray() || static_cast<int>(channel.value.Size()) != mesh->VertexCount())
            throw FormatError("uv channel " + name + " must hold " + std::to_string(mesh->VertexCount()) + " pairs, one per vertex");
        std::vector<Vector2> list;
        for (const Value& pair : channel.value.GetArray()) {
            float uv[2];
            detail::json::Numbers(pair, uv, 2, "a pair of uv channel " + name);
            list.emplace_back(uv[0], uv[1]);
        }
        mesh->SetUVs(index, std::move(list));
    }
    return mesh;
}

// Reads one part and, by recursion, everything below it. The root comes in at depth 0, so depth 64
// is the last one accepted. Throws FormatError at the first fault that cannot be passed over; the
// half-read tree is then dropped, so no partial model gets out.
Part PartFrom(const Value& v, int depth)
{
    if (!v.IsObject())
        throw FormatError("a part must be an object");
    // Deeper trees than any model has are taken as a mistake rather than walked.
    if (depth > 64)
        throw FormatError("parts nest too deep");
    Part part;
    part.m_name = Text(v, "name", "Part");
    part.m_position = Triple(v, "position", part.m_position);
    part.m_rotation = Triple(v, "rotation", part.m_rotation);
    part.m_scale = Triple(v, "scale", part.m_scale);
    // For this switch and the layer a value of the wrong type is ignored and the default stays,
    // unlike the placement above, which goes through Triple.
    if (const Value* active = Member(v, "active"); active && active->IsBool())
        part.m_active = active->GetBool();
    if (const Value* layer = Member(v, "layer"); layer && layer->IsInt())
        part.m_layer = layer->GetInt();
    part.m_tag = Text(v, "tag");
    static const std::map<std::string, PrimitiveType> meshes{
        {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},     {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
    if (const std::string mesh = Text(v, "mesh"); !mesh.empty()) {
        const auto it = meshes.find(mesh);
        if (it == meshes.end())
            throw FormatError("unknown mesh \"" + mesh + "\"");
        part.m_mesh = it->second;
    }
    if (const Value* skinned = Member(v, "skinned"); skinned && skinned->IsBool())
        part.m_skinned = skinned->GetBool();
    // Has to follow "mesh", since MeshWithUVs copies the shape named there and throws when there
    // is none.
    if (const Value* uvs = Member(v, "uvs"))
        part.m_ownMesh = MeshWithUVs(part, *uvs);
    if (const Value* material = Member(v, "material"))
        part.m_material = MaterialFrom(*material);
    // The settings of both collider types are read regardless of "type"; Build uses the radius for
    // a sphere and the size for a box. "rigidbody" is read only in here, so a part without a
    // collider gets no body.
    if (const Value* collider = Member(v, "collider")) {
        if (!collider->IsObject())
            throw FormatError("\"collider\" must be an object");
        part.m_collider = Text(*collider, "type");
        if (part.m_collider != "sphere" && part.m_collider != "box")
            throw FormatError("a collider's \"type\" is \"sphere\" or \"box\"");
        if (const Value* r = Member(*collider, "radius"); r && r->IsNumber())
            part.m_radius = static_cast<float>(r->GetDouble());
        part.m_size = Triple(*collider, "size", part.m_size);
        part.m_center = Triple(*collider, "center", part.m_center);
        if (const Value* t = Member(*collider, "trigger"); t && t->IsBool())
            part.m_trigger = t->GetBool();
        if (const Value* b = Member(*collider, "rigidbody"); b && b->IsBool())
            part.m_body = b->GetBool();
    }
    if (const std::string controller = Text(v, "animator"); !controller.empty()) {
        part.m_controller = Resources::Load<AnimatorController>(controller);
        if (!part.m_controller)
            throw FormatError("no animator controller \"" + controller + "\"");
    }
    if (const Value* particles = Member(v, "particles")) {
        if (!particles->IsObject())
            throw FormatError("\"particles\" must be an object");
        // Starts from the module's own defaults, so the JSON needs to name only the settings that
        // differ.
        ParticleSystem::MainModule main;
        main.m_loop = Flag(*particles, "loop", main.m_loop);
        main.m_duration = Number(*particles, "duration", main.m_duration);
        main.m_playOnAwake = Flag(*particles, "playOnAwake", main.m_playOnAwake);
        part.m_particles = main;
    }
    if (const Value* trail = Member(v, "trail")) {
        if (!trail->IsObject())
            throw FormatError("\"trail\" must be an object");
        Part::Trail settings;
        settings.m_time = Number(*trail, "time", settings.m_time);
        settings.m_minVertexDistance = Number(*trail, "minVertexDistance", settings.m_minVertexDistance);
        settings.m_emitting = Flag(*trail, "emitting", settings.m_emitting);
        settings.m_width = Number(*trail, "width", settings.m_width);
        part.m_trail = settings;
    }
    if (const Value* children = Member(v, "children")) {
        if (!children->IsArray())
            throw FormatError("\"children\" must be a list");
        // A fault in any child throws through all the levels above it and ends the read of the
        // whole model.
        for (const Value& child : children->GetArray())
            part.m_children.push_back(PartFrom(child, depth + 1));
    }
    return part;
}

// Fills an object that already exists with one part, then creates and fills its children. The
// object's name is left as it is: child names are given at creation, and the root keeps the name
// its caller chose. `path` is the part's path below the root, empty for the root itself and for
// builds without `skip`.
void Build(const Part& part, SceneObject& object, const ModelTemplate::SkipPart& skip, const std::string& path)
{
    Transform* t = object.GetTransform();
    t->SetLocalPosition(part.m_position);
    t->SetLocalEulerAngles(part.m_rotation);
    t->SetLocalScale(part.m_scale);
    object.SetLayer(part.m_layer);
    if (!part.m_tag.empty())
        object.SetTag(part.m_tag);
    Renderer* renderer = nullptr;
    // The part's own mesh comes before the shared shape. m_ownMesh is set only when m_mesh is too,
    // so the tests on m_mesh below cover both cases. The mesh is shared by all objects built from
    // the template, unlike the material.
    const std::shared_ptr<Mesh> mesh = part.m_ownMesh ? part.m_ownMesh : part.m_mesh ? Primitives::GetMesh(*part.m_mesh) : nullptr;
    if (part.m_mesh && part.m_skinned) {
        auto* skinned = object.AddComponent<SkinnedMeshRenderer>();
        skinned->SetSharedMesh(mesh);
        renderer = skinned;
    } else if (part.m_mesh) {
        // The filter holds the mesh and the renderer draws it from there, so a plain part needs
        // both components on the same object.
        object.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        renderer = object.AddComponent<MeshRenderer>();
    }
    // Each copy gets its own material, as a model's parts are recoloured one by one.
    if (renderer && part.m_material)
        renderer->SetSharedMaterial(std::make_shared<Material>(*part.m_material));
    if (part.m_collider == "sphere") {
        auto* c = object.AddComponent<SphereCollider>();
        c->SetRadius(part.m_radius);
        c->SetCenter(part.m_center);
        c->SetIsTrigger(part.m_trigger);
    } else if (part.m_collider == "box") {
        auto* c = object.AddComponent<BoxCollider>();
        c->SetSize(part.m_size);
        c->SetCenter(part.m_center);
        c->SetIsTrigger(part.m_trigger);
    }
    if (part.m_body)
        object.AddComponent<Rigidbody>();
    if (part.m_controller)
        object.AddComponent<Animator>()->SetRuntimeAnimatorController(part.m_controller);
    if (part.m_particles) {
        auto* particles = object.AddComponent<ParticleSystem>();
        // The settings arrive after the component was added, so an emitter that should not play on
        // awake is stopped explicitly.
        particles->Main() = *part.m_particles;
        if (!part.m_particles->m_playOnAwake)
            particles->Stop();
    }
    if (part.m_trail) {
        auto* trail = object.AddComponent<TrailRenderer>();
        trail->SetTime(part.m_trail->m_time);
        trail->SetMinVertexDistance(part.m_trail->m_minVertexDistance);
        trail->SetEmitting(part.m_trail->m_emitting);
        trail->SetWidthMultiplier(part.m_trail->m_width);
        // A second copy: on a part with both a mesh and a trail, the two renderers do not share a
        // material.
        if (part.m_material)
            trail->SetSharedMaterial(std::make_shared<Material>(*part.m_material));
    }
    for (const Part& child : part.m_children) {
        // Paths are spelt out only for a build that may leave parts out.
        const std::string childPath = !skip ? std::string() : path.empty() ? child.m_name : path + "/" + child.m_name;
        // Asked before the child is created, so a part left out leaves no object behind and
        // nothing below it is asked about. With "Heads" as path, the child "Head01" is asked about
        // as "Heads/Head01".
        if (!skip || !skip(childPath))
            Build(child, *SceneObject::Create(child.m_name, t), skip, childPath);
    }
    // Comes last, when the components and children are in place. Only this object's own switch is
    // set; the children keep their own.
    if (!part.m_active)
        object.SetActive(false);
}

// The builder of a model's templates, a type of its own so that Build can find the tree again.
struct ModelBuilder
{
    // Shared and constant, so copying the builder copies a pointer and not the tree.
    std::shared_ptr<const Part> m_root;

    void operator()(SceneObject& object) const { Build(*m_root, object, {}, {}); }
};

// Asks the template's stored function whether it holds a ModelBuilder. The type must match
// exactly, so a template built from a lambda or another function gives null. The pointer stays
// valid only as long as something keeps the tree alive, as the template does.
const Part* RootOf(const Template& model)
{
    const auto* builder = model.GetBuilder().target<ModelBuilder>();
    return builder ? builder->m_root.get() : nullptr;
}

}  // namespace

std::shared_ptr<Template> ModelTemplate::FromJson(std::string_view json, std::string name)
{
    rapidjson::Document document;
    // The length is passed along because a string_view need not end in a zero byte.
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) {
        Console::Error("Model '" + name + "' is not JSON: " + rapidjson::GetParseError_En(document.GetParseError()));
        return nullptr;
    }
    try {
        // The tree stands under "root"; a document without that key is itself taken as the root
        // part. A document that is no object goes the same way and is refused by PartFrom.
        auto root = std::make_shared<const Part>(PartFrom(document.IsObject() && Member(document, "root")
                                                              ? *Member(document, "root")
                                                              : static_cast<const Value&>(document),
                                                          0));
        // The name is moved only after the tree was read without a fault, so the handler below can
        // still print it.
        return std::make_shared<Template>(std::move(name), ModelBuilder{std::move(root)});
    } catch (const FormatError& e) {
        Console::Error("Model '" + name + "' is malformed: " + e.what());
        return nullptr;
    }
}

bool ModelTemplate::Build(const Template& model, SceneObject& root, const SkipPart& skip)
{
    const Part* part = RootOf(model);
    if (part)
        engine::Build(*part, root, skip, {});
    return part != nullptr;
}

// Walks down one name at a time. For "Heads/Head03" the first round takes "Heads" and removes 6
// characters; the second takes "Head03" and removes min(6, 7) = 6, which empties the path and ends
// the loop. An empty path means the root and gives true for a model. Among children of the same
// name only the first is followed.
bool ModelTemplate::HasPart(const Template& model, std::string_view path)
{
    const Part* part = RootOf(model);
    while (part && !path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        path.remove_prefix(std::min(path.size(), name.size() + 1));
        const auto child = std::find_if(part->m_children.begin(), part->m_children.end(),
                                        [name](const Part& c) { return c.m_name == name; });
        part = child == part->m_children.end() ? nullptr : &*child;
    }
    return part != nullptr;
}

namespace {

// The JSON file's "kind", or empty when it is not an object that names one.
std::string KindOf(std::string_view bytes)
{
    rapidjson::Document document;
    document.Parse(bytes.data(), bytes.size());
    // The order matters: members may be asked for only on an object, and RapidJSON's operator[]
    // needs a member that exists.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("kind") || !document["kind"].IsString())
        return {};
    return document["kind"].GetString();
}

// Must list the same kinds as Read. A kind that only Read knew would be passed over silently by
// FindInContent; one that only this list knew would end in Read's error message.
bool IsEngineKind(const std::string& kind)
{
    return kind == "model" || kind == "animatorController" || kind == "animationClip";
}

}  // namespace

// The extension comes with its dot and is compared exactly, so ".PNG" has no reader. JSON is
// parsed here once for its "kind" and again by the reader chosen.
std::shared_ptr<Asset> AssetFiles::Read(std::string_view extension, const std::string& name, std::string_view bytes)
{
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg")
        return ImageConversion::Decode(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), name);
    if (extension != ".json") {
        Console::Error("Asset '" + name + "': no reader for files ending in \"" + std::string(extension) + "\"");
        return nullptr;
    }
    const std::string kind = KindOf(bytes);
    if (kind == "model")
        return ModelTemplate::FromJson(bytes, name);
    if (kind == "animatorController")
        return AnimatorController::FromJson(bytes, name);
    if (kind == "animationClip")
        return AnimationClip::FromJson(bytes, name);
    Console::Error("Asset '" + name + "' is not a JSON asset of a known \"kind\"");
    return nullptr;
}

std::shared_ptr<Asset> AssetFiles::FindInContent(std::string_view name)
{
    // Only plain relative names: a name must not reach outside the content's folder.
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute())
        return nullptr;
    // Compares whole path components, so "a..b" is a valid name while "../x" and "a/../b" are
    // refused, even where the result would stay inside the folder.
    for (const auto& part : relative)
        if (part == "..")
            return nullptr;
    const std::filesystem::path base = App::ContentPath() / "Resources" / relative;
    // The asset is named after the last component: "Athletes/center/body" gives an asset called
    // "body".
    const std::string lastPart = relative.filename().string();
    for (const char* extension : {".png", ".jpg", ".jpeg", ".json"}) {
        std::filesystem::path file = base;
        // Appended rather than replaced, so a dot in the name survives: "strip.v2" becomes
        // "strip.v2.png".
        file += extension;
        std::error_code error;
        // The error_code overload does not throw; a file that cannot be examined counts as absent
        // and the next extension is tried.
        if (!std::filesystem::is_regular_file(file, error))
            continue;
        const auto bytes = io::ReadAllBytes(file);
        // The first file that exists decides. If it cannot be read, or is JSON of another kind,
        // the search ends without trying further extensions.
        if (!bytes) {
            Console::Error("Asset file " + file.string() + " cannot be read");
            return nullptr;
        }
        // Only a view into `bytes`, which therefore has to live until Read returns.
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        // Other JSON files of the folder (the built-in bundle's tables) are not the engine's to read.
        if (std::string_view(extension) == ".json" && !IsEngineKind(KindOf(text)))
            return nullptr;
        return Read(extension, lastPart, text);
    }
    return nullptr;
}

}  // namespace engine
