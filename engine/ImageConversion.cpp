/*
 * Converts between encoded image bytes and textures, with an SDL surface as the step between.
 * Loading decodes into a surface, converts it to RGBA32 and copies the pixels into the texture;
 * encoding copies the texture into a surface and lets the codec write through a custom SDL stream
 * into a byte vector. Both directions flip the rows, because surfaces start at the top and
 * textures at the bottom. Failures are logged and come back as false, null or an empty vector.
 */
#include "engine/ImageConversion.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Console.h"

namespace engine {
namespace {

// Longest side accepted, itself included. At 16384 x 16384 the RGBA32 surface alone takes 1 GiB.
constexpr int MAX_SIDE = 16384;

void InitialiseCodecs()
{
    // The flag is shared by the process, so threads that arrive together wait until the one
    // initialisation has finished.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends what is written to a byte list.
Sint64 SizeOf(SDL_RWops*) { return -1; }
// Moves the write position without touching the bytes. With 100 bytes written, an offset of -10
// from the end gives 90. A target before the start returns -1 and keeps the old position; one past
// the end is allowed, and the next write fills the gap with zeros.
Sint64 SeekIn(SDL_RWops* rw, Sint64 offset, int whence)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    auto& at = *static_cast<Sint64*>(rw->hidden.unknown.data2);
    const Sint64 size = static_cast<Sint64>(out->size());
    Sint64 next = whence == RW_SEEK_SET ? offset : whence == RW_SEEK_CUR ? at + offset : size + offset;
    if (next < 0)
        return -1;
    at = next;
    return at;
}
size_t ReadNone(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Overwrites from the current position and grows the list only as far as needed: at position 90 of
// 100 bytes, writing 20 resizes to 110 and replaces the last 10.
size_t WriteOut(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    auto& at = *static_cast<Sint64*>(rw->hidden.unknown.data2);
    const std::size_t bytes = size * count;
    if (out->size() < static_cast<std::size_t>(at) + bytes)
        out->resize(static_cast<std::size_t>(at) + bytes);
    std::memcpy(out->data() + at, data, bytes);
    at += static_cast<Sint64>(bytes);
    return count;
}
// Frees the stream object only; the byte list and the position belong to the caller of WriterTo.
int CloseOut(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

// The stream keeps pointers to both arguments, so they must outlive it. It is released by closing
// it, which the savers do when passed 1 as their last argument.
SDL_RWops* WriterTo(std::vector<std::uint8_t>& out, Sint64& position)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->size = SizeOf;
    rw->seek = SeekIn;
    rw->read = ReadNone;
    rw->write = WriteOut;
    rw->close = CloseOut;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = &position;
    return rw;
}

Surface SurfaceOf(const Texture2D& texture)
{
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, texture.Width(), texture.Height(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    SDL_LockSurface(surface.get());
    for (int row = 0; row < texture.Height(); ++row) {
        // Rows are stepped by pitch, not by width * 4, since a surface may pad its rows.
        auto* line = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * static_cast<std::size_t>(surface->pitch);
        // For a height of 7, surface row 0 takes texture row 6 and surface row 6 takes texture row
        // 0.
        const int y = texture.Height() - 1 - row;
        for (int x = 0; x < texture.Width(); ++x) {
            const Color32 c = texture.GetPixel(x, y);
            line[x * 4] = c.r;
            line[x * 4 + 1] = c.g;
            line[x * 4 + 2] = c.b;
            line[x * 4 + 3] = c.a;
        }
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

// Writes the texture with `save` (the codec's writer); empty, logged, when that fails.
template <class Save>
std::vector<std::uint8_t> Encode(const Texture2D& texture, const char* what, Uint32 pixelFormat, Save&& save)
{
    InitialiseCodecs();
    std::vector<std::uint8_t> out;
    if (texture.Width() == 0 || texture.Height() == 0) {
        Console::Error("Texture '" + texture.Name() + "' is empty and cannot be encoded");
        return out;
    }
    Surface surface = SurfaceOf(texture);
    // The conversion reads the old surface before reset frees it. If it fails, the surface becomes
    // null and the check below reports it.
    if (surface && pixelFormat != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), pixelFormat, 0));
    Sint64 position = 0;
    SDL_RWops* rw = surface ? WriterTo(out, position) : nullptr;
    if (!rw || save(surface.get(), rw) != 0) {
        Console::Error("Texture '" + texture.Name() + "' could not be encoded as " + what + ": " + IMG_GetError());
        // A codec may fail after writing part of the file, so the partial bytes are dropped.
        out.clear();
    }
    return out;
}

}  // namespace

bool ImageConversion::LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes)
{
    InitialiseCodecs();
    if (bytes.empty()) {
        Console::Error("Image data for '" + texture.Name() + "' is empty");
        return false;
    }
    // SDL takes the length as an int, hence the cap. The stream reads the caller's memory in
    // place, so the bytes must stay alive until decoding ends.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7fffffff)));
    // The 1 hands the stream to the loader, which closes it on failure as well.
    Surface decoded(source ? IMG_Load_RW(source, 1) : nullptr);
    if (!decoded) {
        Console::Error("Image data for '" + texture.Name() + "' could not be decoded: " + IMG_GetError());
        return false;
    }
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > MAX_SIDE || decoded->h > MAX_SIDE) {
        Console::Error("Image for '" + texture.Name() + "' has an unusable size " + std::to_string(decoded->w) + " x " +
                       std::to_string(decoded->h));
        return false;
    }
    // Must be read from the decoded surface, as the converted one has an alpha channel in every
    // case. Palette images count as having alpha because their palette entries can carry
    // transparency.
    const bool alpha = decoded->format->Amask != 0 || decoded->format->palette != nullptr;
    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Console::Error("Image for '" + texture.Name() + "' could not be converted: " + SDL_GetError());
        return false;
    }
    // First change to the texture; every failure return lies above this point, which is what keeps
    // the old content intact on error.
    texture.Reinitialize(rgba->w, rgba->h, alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24, texture.MipChain());
    SDL_LockSurface(rgba.get());
    for (int row = 0; row < rgba->h; ++row) {
        const auto* line = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->pitch);
        const int y = rgba->h - 1 - row;
        for (int x = 0; x < rgba->w; ++x)
            texture.SetPixel(x, y, {line[x * 4], line[x * 4 + 1], line[x * 4 + 2], line[x * 4 + 3]});
    }
    SDL_UnlockSurface(rgba.get());
    texture.Apply();
    return true;
}

std::shared_ptr<Texture2D> ImageConversion::Decode(std::span<const std::uint8_t> bytes, std::string name)
{
    auto texture = std::make_shared<Texture2D>(0, 0);
    // Named before loading, so that the error messages can tell which image failed.
    texture->SetName(std::move(name));
    if (!LoadImage(*texture, bytes))
        return nullptr;
    return texture;
}

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture)
{
    // A texture without alpha makes a file without it, which reads back in the same format.
    const Uint32 format = texture.Format() == TextureFormat::RGB24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    return Encode(texture, "PNG", format, [](SDL_Surface* surface, SDL_RWops* rw) { return IMG_SavePNG_RW(surface, rw, 1); });
}

std::vector<std::uint8_t> ImageConversion::EncodeToJPG(const Texture2D& texture, int quality)
{
    // The encoder wants colour without alpha.
    return Encode(texture, "JPEG", SDL_PIXELFORMAT_RGB24, [quality](SDL_Surface* surface, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(surface, rw, 1, std::clamp(quality, 1, 100));
    });
}

}  // namespace engine
