// The text atlas format: blocks separated by blank lines, each a page image name, its "key: value" headers,
// then regions, each a name line followed by indented "key: value" lines.
#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"

#include "OwnedData.h"
#include "SkeletonFile.h"

#include <cstdlib>
#include <new>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Strips the carriage return too: getline splits at the line feed alone, so text with Windows line
// ends would otherwise keep one on each line. A blank line comes back as an empty string, which
// read() takes as the end of a block.
std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Parts come back trimmed, so "64, 32" gives "64" and "32". An empty value gives no parts at all,
// while an empty part before a comma is kept as an empty string, so callers have to check both the
// count and the contents.
std::vector<std::string> splitTuple(const std::string& value) {
    std::vector<std::string> parts;
    std::stringstream stream(value);
    std::string part;
    while (std::getline(stream, part, ','))
        parts.push_back(trim(part));
    return parts;
}

struct FormatName {
    const char* name;
    spAtlasFormat format;
};
const FormatName kFormats[] = {{"Alpha", SP_ATLAS_ALPHA},
                               {"Intensity", SP_ATLAS_INTENSITY},
                               {"LuminanceAlpha", SP_ATLAS_LUMINANCE_ALPHA},
                               {"RGB565", SP_ATLAS_RGB565},
                               {"RGBA4444", SP_ATLAS_RGBA4444},
                               {"RGB888", SP_ATLAS_RGB888},
                               {"RGBA8888", SP_ATLAS_RGBA8888}};

struct FilterName {
    const char* name;
    spAtlasFilter filter;
};
const FilterName kFilters[] = {{"Nearest", SP_ATLAS_NEAREST},
                               {"Linear", SP_ATLAS_LINEAR},
                               {"MipMap", SP_ATLAS_MIPMAP},
                               {"MipMapNearestNearest", SP_ATLAS_MIPMAP_NEAREST_NEAREST},
                               {"MipMapLinearNearest", SP_ATLAS_MIPMAP_LINEAR_NEAREST},
                               {"MipMapNearestLinear", SP_ATLAS_MIPMAP_NEAREST_LINEAR},
                               {"MipMapLinearLinear", SP_ATLAS_MIPMAP_LINEAR_LINEAR}};

// Beyond any page (no GPU takes a side over 16384 pixels), and small enough that the reader's sums of two,
// such as x + width, stay inside an int.
constexpr long kMaxAtlasNumber = 1 << 20;

// Builds the page and region lists of an atlas in one pass over the text. A page or region is
// linked into the atlas as soon as its name line is read, filled in by the key lines after it, and
// checked by finishPage() or finishRegion() once a later line or the end of the text shows that it
// is complete. One reader serves one read(), because the line counter and list tails are not
// reset.
class AtlasReader {
public:
    AtlasReader(spAtlas* atlas, const std::string& dir, const std::string& fileName)
        : _atlas(atlas), _dir(dir), _fileName(fileName) {}

    bool read(const std::string& contents) {
        enum State { ExpectPage, InPageHeader, InRegion } state = ExpectPage;
        std::stringstream stream(contents);
        std::string raw;
        while (std::getline(stream, raw)) {
            ++_line;
            std::string line = trim(raw);
            if (line.empty()) {
                if (!finishRegion() || (state == InPageHeader && !finishPage()))
                    return false;
                state = ExpectPage;
                continue;
            }
            size_t colon = line.find(':');
            // The state is tested before the colon, so a page name may contain one. A region name
            // may not: past the page line, a colon marks a key line.
            if (state == ExpectPage) {
                startPage(line);
                state = InPageHeader;
            } else if (colon == std::string::npos) {
                // The first region name closes the page header, and this has to happen before any
                // region is finished, because finishRegion() divides by the page size. Later names
                // close the region before them instead.
                if ((state == InPageHeader && !finishPage()) || !finishRegion())
                    return false;
                startRegion(line);
                state = InRegion;
            } else {
                // Only the first colon separates, so a value may hold more of them.
                std::string key = trim(line.substr(0, colon));
                std::string value = trim(line.substr(colon + 1));
                if (!(state == InPageHeader ? readPageKey(key, value) : readRegionKey(key, value)))
                    return false;
            }
        }
        // Text that ends without a blank line still has its last region or page header open, so
        // the same closing checks run here.
        return finishRegion() && (state != InPageHeader || finishPage());
    }

private:
    // Returns false so that callers can log and give up in one statement. The first failure ends
    // read().
    bool fail(const std::string& message) {
        log("atlas \"%s\" line %d: %s", _fileName.c_str(), _line, message.c_str());
        return false;
    }

    // Succeeds only with exactly count whole numbers. On failure some of out may already be
    // written, so callers use it only after a true result.
    bool readInts(const std::string& key, const std::string& value, size_t count, int* out) {
        std::vector<std::string> parts = splitTuple(value);
        if (parts.size() != count)
            return fail("\"" + key + "\" needs " + std::to_string(count) + " numbers, got \"" + value + "\"");
        for (size_t i = 0; i < count; ++i) {
            char* end = nullptr;
            long number = std::strtol(parts[i].c_str(), &end, 10);
            // strtol reports 0 for an empty string and stops at the first odd character, so both
            // cases need a test: "" is caught by empty(), "12px" by the leftover "px".
            if (parts[i].empty() || *end != '\0')
                return fail("\"" + key + "\" has a bad number \"" + parts[i] + "\"");
            // A number too large for a long comes back from strtol as the nearest long limit, so
            // this range test rejects overflow as well.
            if (number < -kMaxAtlasNumber || number > kMaxAtlasNumber)
                return fail("\"" + key + "\" has a number beyond " + std::to_string(kMaxAtlasNumber) +
                            ", \"" + parts[i] + "\"");
            out[i] = static_cast<int>(number);
        }
        return true;
    }

    void startPage(const std::string& name) {
        // A listed page, not one of the pages callers make for the atlas.
        _page = new spAtlasPage();
        _page->atlas = _atlas;
        _page->name = copyString(name);
        _pageLine = _line;
        // Appending at the tail keeps the pages in file order. Linking now, before the headers are
        // checked, keeps the page reachable from the atlas when a later line fails and
        // spAtlas_create() disposes of it.
        if (_lastPage)
            _lastPage->next = _page;
        else
            _atlas->pages = _page;
        _lastPage = _page;
    }

    // Keys it does not know are accepted and ignored, but a known key with a bad value fails the
    // whole atlas.
    bool readPageKey(const std::string& key, const std::string& value) {
        if (key == "size") {
            int size[2];
            if (!readInts(key, value, 2, size))
                return false;
            _page->width = size[0];
            _page->height = size[1];
        } else if (key == "format") {
            for (const FormatName& format : kFormats)
                if (value == format.name) {
                    _page->format = format.format;
                    return true;
                }
            return fail("unknown format \"" + value + "\"");
        } else if (key == "filter") {
            std::vector<std::string> parts = splitTuple(value);
            if (parts.size() != 2)
                return fail("\"filter\" needs two filters, got \"" + value + "\"");
            if (!readFilter(parts[0], _page->minFilter) || !readFilter(parts[1], _page->magFilter))
                return false;
        } else if (key == "repeat") {
            // Each axis is decided separately: "x" repeats u and clamps v, "xy" repeats both, and
            // "none" clamps both.
            bool u = value == "x" || value == "xy";
            bool v = value == "y" || value == "xy";
            if (!u && !v && value != "none")
                return fail("unknown repeat \"" + value + "\"");
            _page->uWrap = u ? SP_ATLAS_REPEAT : SP_ATLAS_CLAMPTOEDGE;
            _page->vWrap = v ? SP_ATLAS_REPEAT : SP_ATLAS_CLAMPTOEDGE;
        }
        return true;
    }

    bool readFilter(const std::string& name, spAtlasFilter& out) {
        for (const FilterName& filter : kFilters)
            if (name == filter.name) {
                out = filter.filter;
                return true;
            }
        return fail("unknown filter \"" + name + "\"");
    }

    // The headers are complete: the page can get its texture, after which its size must be known.
    bool finishPage() {
        // Adds a slash only where the folder lacks one: "ui" and "ui/" both give "ui/page.png" for
        // a page named page.png, and an empty folder leaves the bare name.
        std::string path =
            _dir.empty() ? std::string(_page->name) : (_dir.back() == '/' ? _dir : _dir + "/") + _page->name;
        if (_atlas->textures.createTexture) {
            _page->rendererObject = _atlas->textures.createTexture(_page, path);
            // A missing image is logged but does not fail the atlas, so its regions can still be
            // found by name.
            if (!_page->rendererObject)
                log("atlas \"%s\": page image \"%s\" could not be loaded; its regions draw nothing",
                    _fileName.c_str(), path.c_str());
        }
        // Tested after the loader ran, since the loader receives the page and may set a size that
        // the headers left out. finishRegion() relies on both sides being above zero.
        if (_page->width <= 0 || _page->height <= 0) {
            // The counter has already moved past the page, so it is set back to make the message
            // point at the page's name line. Reading stops here, so the count is not needed again.
            _line = _pageLine;
            return fail(std::string("page \"") + _page->name + "\" has no size");
        }
        return true;
    }

    void startRegion(const std::string& name) {
        _region = new spAtlasRegion();
        _region->name = copyString(name);
        _region->page = _page;
        _regionLine = _line;
        // The flags belong to the region being read; left set, they would let a region without
        // "xy" or "size" pass on the strength of the one before it.
        _hasXY = _hasSize = _hasOrig = false;
        if (_lastRegion)
            _lastRegion->next = _region;
        else
            _atlas->regions = _region;
        _lastRegion = _region;
    }

    // Like readPageKey(), passes over unknown keys. Only "xy" and "size" are required, and that is
    // checked in finishRegion(), so the keys may come in any order.
    bool readRegionKey(const std::string& key, const std::string& value) {
        int pair[2];
        if (key == "rotate") {
            if (value != "true" && value != "false")
                return fail("\"rotate\" must be true or false, got \"" + value + "\"");
            _region->rotate = value == "true";
        } else if (key == "xy") {
            if (!readInts(key, value, 2, pair))
                return false;
            _region->x = pair[0];
            _region->y = pair[1];
            _hasXY = true;
        } else if (key == "size") {
            if (!readInts(key, value, 2, pair))
                return false;
            _region->width = pair[0];
            _region->height = pair[1];
            _hasSize = true;
        } else if (key == "orig") {
            if (!readInts(key, value, 2, pair))
                return false;
            _region->originalWidth = pair[0];
            _region->originalHeight = pair[1];
            _hasOrig = true;
        } else if (key == "offset") {
            if (!readInts(key, value, 2, pair))
                return false;
            _region->offsetX = pair[0];
            _region->offsetY = pair[1];
        } else if (key == "index") {
            if (!readInts(key, value, 1, pair))
                return false;
            _region->index = pair[0];
        }
        return true;
    }

    bool finishRegion() {
        spAtlasRegion* region = _region;
        // Cleared first so that a region is finished once: read() also calls this when no region
        // is open, such as at a second blank line, and then it does nothing.
        _region = nullptr;
        if (!region)
            return true;
        if (!_hasXY || !_hasSize) {
            _line = _regionLine;
            return fail(std::string("region \"") + region->name + "\" has no " + (_hasXY ? "size" : "xy"));
        }
        // Without "orig" the region counts as untrimmed, its original size being its packed size.
        if (!_hasOrig) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        // A turned region covers height x width pixels of the page.
        float pageWidth = static_cast<float>(_page->width), pageHeight = static_cast<float>(_page->height);
        // For a region at 10, 20 of size 30 x 40, turned, on a 100 x 200 page, across is 40 and
        // down is 30, which gives u 0.1, v 0.1, u2 0.5 and v2 0.25.
        int across = region->rotate ? region->height : region->width;
        int down = region->rotate ? region->width : region->height;
        region->u = region->x / pageWidth;
        region->v = region->y / pageHeight;
        region->u2 = (region->x + across) / pageWidth;
        region->v2 = (region->y + down) / pageHeight;
        return true;
    }

    spAtlas* _atlas;
    std::string _dir;
    std::string _fileName;
    int _line = 0;
    // Stays set after finishPage(), because the regions that follow still point to it and divide
    // by its size.
    spAtlasPage* _page = nullptr;
    spAtlasPage* _lastPage = nullptr;
    int _pageLine = 0;
    spAtlasRegion* _region = nullptr;
    spAtlasRegion* _lastRegion = nullptr;
    int _regionLine = 0;
    // Flags rather than a test of the values, because 0, 0 is a valid position.
    bool _hasXY = false, _hasSize = false, _hasOrig = false;
};

// Gives "ui" for "ui/hero.atlas" and an empty string for a path without a slash, which
// finishPage() reads as no folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

// Returns null after any failure, never a partly read atlas. fileName is used for log messages
// only.
spAtlas* spAtlas_create(const std::string& contents, const std::string& dir,
                        const spAtlasTextureLoader& textures, const std::string& fileName) {
    if (trim(contents).empty()) {
        log("atlas \"%s\": missing or empty", fileName.c_str());
        return nullptr;
    }
    spAtlas* atlas = new (std::nothrow) spAtlas();
    if (!atlas)
        return nullptr;
    // Must be set before read(), which calls the loader as each page header closes.
    atlas->textures = textures;
    AtlasReader reader(atlas, dir, fileName);
    if (!reader.read(contents)) {
        spAtlas_dispose(atlas);
        return nullptr;
    }
    return atlas;
}

// Page images are looked up in the folder of the atlas file itself.
spAtlas* spAtlas_createFromFile(const std::string& path, const spAtlasTextureLoader& textures) {
    return spAtlas_create(readSkeletonFile(path), folderOf(path), textures, path);
}

} // namespace engine
