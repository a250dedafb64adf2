/*
 * Turns a map of paths and contents into a bundle for tests, either as loose files in a folder or
 * as a zip archive. The zip is assembled in memory, and the file version writes those same bytes
 * to disk, so both forms match. The manifest text is built separately; a caller puts it in the map
 * like any other file.
 */
#include "engine/testing/TestBundle.h"

#include <zip.h>

#include <fstream>
#include <cstdio>
#include <stdexcept>

namespace engine::testing {
namespace {

// Works character by character, so an ampersand it has just written is not escaped again: a<b&c
// becomes a&lt;b&amp;c.
std::string EscapeXml(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string MakeBundleManifest(std::string_view name, std::string_view version,
                               const std::vector<content::BundleAssetInfo>& assets)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<bundle name=\"" + EscapeXml(name)
        + "\" version=\"" + EscapeXml(version) + "\">\n";
    for (const content::BundleAssetInfo& asset : assets) {
        text += "  <asset name=\"" + EscapeXml(asset.m_name) + "\" type=\"" + EscapeXml(asset.m_type) + "\" file=\""
            + EscapeXml(asset.m_file) + "\"/>\n";
    }
    return text + "</bundle>\n";
}

void WriteBundleFolder(const std::filesystem::path& root, const BundleFiles& files)
{
    for (const auto& [name, content] : files) {
        // Nested names such as a/b.txt need their parent folders before the stream can open the
        // file.
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << content;
    }
}

void WriteBundleZip(const std::filesystem::path& path, const BundleFiles& files)
{
    std::vector<std::uint8_t> bytes = BundleZipBytes(files);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("WriteBundleZip: cannot write " + path.string());
}

std::vector<std::uint8_t> BundleZipBytes(const BundleFiles& files)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty growable buffer serves as the archive's storage in place of a file.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(buffer);
        throw std::runtime_error("BundleZipBytes: cannot create an archive");
    }
    // Kept past zip_close, which writes the archive into it.
    zip_source_keep(buffer);
    for (const auto& [name, content] : files) {
        // The 0 means libzip neither copies nor frees the content, so the map must stay unchanged
        // until zip_close has read it.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // A successful add hands the source to the archive; after a failed one it is still
            // ours to free.
            zip_source_free(source);
            zip_discard(archive);
            zip_source_free(buffer);
            throw std::runtime_error("BundleZipBytes: cannot add " + name);
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it has to be discarded as well.
        zip_discard(archive);
        zip_source_free(buffer);
        throw std::runtime_error("BundleZipBytes: cannot write the archive");
    }

    std::vector<std::uint8_t> bytes;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        zip_int64_t got = bytes.empty() ? 0 : zip_source_read(buffer, bytes.data(), bytes.size());
        zip_source_close(buffer);
        // A short or failed read is turned into an empty result, which the check below reports
        // after the buffer is released.
        if (got != static_cast<zip_int64_t>(bytes.size()))
            bytes.clear();
    }
    zip_source_free(buffer);
    if (bytes.empty())
        throw std::runtime_error("BundleZipBytes: cannot read the archive back");
    return bytes;
}

}  // namespace engine::testing
