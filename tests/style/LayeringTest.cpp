// The folders of src/ stack as src/layers.txt lists them: no folder includes
// one listed after it, nor one it does not name. The architecture document's
// table of the folders follows the same order.
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SourceRoot = MORNELLE_SOURCE_DIR;

struct Layer {
    std::string folder;
    std::vector<std::string> includes;
    bool everyFolderBelow = false;
};

struct Layers {
    std::vector<Layer> stack; // bottom-up
    std::vector<std::string> errors;

    const Layer* find(const std::string& folder) const
    {
        const auto at = std::find_if(stack.begin(), stack.end(), [&](const Layer& l) { return l.folder == folder; });
        return at == stack.end() ? nullptr : &*at;
    }
    std::size_t position(const std::string& folder) const
    {
        return static_cast<std::size_t>(find(folder) - stack.data());
    }
    // Whether `from` may include `to`: `to` lies below and is named (or `*`).
    bool allows(const std::string& from, const std::string& to) const
    {
        const Layer* layer = find(from);
        if (!layer || !find(to) || position(to) >= position(from)) return false;
        return layer->everyFolderBelow ||
               std::find(layer->includes.begin(), layer->includes.end(), to) != layer->includes.end();
    }
};

// "folder: included folders", '#' to the end of a line a comment. A folder's
// first line places it; a name it includes must be placed before it.
Layers ParseLayers(std::istream& in)
{
    Layers layers;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string head;
        if (!(words >> head)) continue;
        if (head.size() < 2 || head.back() != ':') {
            layers.errors.push_back("line " + std::to_string(number) + ": no \"folder:\"");
            continue;
        }
        head.pop_back();
        if (!layers.find(head)) layers.stack.push_back({head, {}, false});
        Layer& layer = layers.stack[layers.position(head)];
        for (std::string name; words >> name;) {
            if (name == "*") layer.everyFolderBelow = true;
            else if (!layers.find(name) || layers.position(name) >= layers.position(head))
                layers.errors.push_back("line " + std::to_string(number) + ": " + head + " includes " + name +
                                        ", not listed before it");
            else layer.includes.push_back(name);
        }
    }
    return layers;
}

Layers ReadLayers(const fs::path& file)
{
    std::ifstream in(file);
    return ParseLayers(in);
}

// Each include of another src/ folder that the layers do not allow, as
// "file:line: included path".
std::vector<std::string> Breaches(const fs::path& src, const Layers& layers)
{
    static const std::regex include(R"re(^\s*#\s*include\s*["<]([^"/<>]+)/[^">]*[">])re");
    std::vector<std::string> breaches;
    for (const auto& folder : fs::directory_iterator(src)) {
        if (!folder.is_directory()) continue;
        const std::string from = folder.path().filename().string();
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const std::string to = match[1];
                // Its own folder, or not a folder of src/ (Qt's <QtCore/...>).
                if (to == from || (!layers.find(to) && !fs::is_directory(src / to))) continue;
                if (!layers.allows(from, to))
                    breaches.push_back(fs::relative(entry.path(), src).string() + ":" + std::to_string(number) + ": " +
                                       line);
            }
        }
    }
    std::sort(breaches.begin(), breaches.end());
    return breaches;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) text += "\n  " + l;
    return text;
}

// A tree of src/ folders made for one case, removed afterwards.
class SourceTree {
public:
    explicit SourceTree(const std::map<std::string, std::string>& files) : root_(mornelle::testing::FreshTestFolder())
    {
        for (const auto& [path, text] : files) {
            fs::create_directories((root_ / path).parent_path());
            std::ofstream(root_ / path) << text;
        }
    }
    ~SourceTree() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST(Layering, TheProjectsFoldersIncludeOnlyWhatTheirLayerAllows)
{
    const Layers layers = ReadLayers(SourceRoot / "src" / "layers.txt");
    EXPECT_TRUE(layers.errors.empty()) << Joined(layers.errors);
    ASSERT_FALSE(layers.stack.empty()) << "src/layers.txt lists no folder";

    std::vector<std::string> unlisted;
    for (const auto& folder : fs::directory_iterator(SourceRoot / "src"))
        if (folder.is_directory() && !layers.find(folder.path().filename().string()))
            unlisted.push_back(folder.path().filename().string());
    EXPECT_TRUE(unlisted.empty()) << "folders of src/ missing from src/layers.txt:" << Joined(unlisted);
    for (const Layer& layer : layers.stack)
        EXPECT_TRUE(fs::is_directory(SourceRoot / "src" / layer.folder)) << "src/layers.txt lists " << layer.folder;

    const std::vector<std::string> breaches = Breaches(SourceRoot / "src", layers);
    EXPECT_TRUE(breaches.empty()) << "includes that src/layers.txt does not allow:" << Joined(breaches);
}

// The document's table of the folders ("| layer | `folder` | ...") lists them
// in the order of the file.
TEST(Layering, TheArchitectureTableFollowsTheLayersFile)
{
    const Layers layers = ReadLayers(SourceRoot / "src" / "layers.txt");
    std::vector<std::string> expected;
    for (const Layer& layer : layers.stack) expected.push_back(layer.folder);

    std::ifstream doc(SourceRoot / "docs" / "architecture.md");
    ASSERT_TRUE(doc) << "no docs/architecture.md";
    static const std::regex row(R"re(^\| (core|Qt) \| `([a-z]+)` \|)re");
    std::vector<std::string> documented;
    for (std::string line; std::getline(doc, line);) {
        std::smatch match;
        if (std::regex_search(line, match, row)) documented.push_back(match[2]);
    }
    EXPECT_EQ(documented, expected);
}

// The check itself, on small trees: what it must refuse and what it must let
// through.
struct Case {
    const char* name;
    const char* layers;
    std::map<std::string, std::string> files;
    std::vector<std::string> breaches;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LayeringCheck : public ::testing::TestWithParam<Case> {};

TEST_P(LayeringCheck, FindsExactlyTheForbiddenIncludes)
{
    std::istringstream text(GetParam().layers);
    const Layers layers = ParseLayers(text);
    ASSERT_TRUE(layers.errors.empty()) << Joined(layers.errors);
    const SourceTree tree(GetParam().files);
    EXPECT_EQ(Breaches(tree.root(), layers), GetParam().breaches);
}

const char* const ThreeLayers = "low:\nmid: low\ntop: *\n";

INSTANTIATE_TEST_SUITE_P(
    Trees, LayeringCheck,
    ::testing::Values(
        Case{"downwards",
             ThreeLayers,
             {{"low/a.h", "#include <vector>\n"},
              {"mid/b.cpp", "#include \"mid/b.h\"\n#include \"low/a.h\"\n"},
              {"top/c.cpp", "#include \"mid/b.h\"\n#include \"low/a.h\"\n#include \"Version.h\"\n"}},
             {}},
        Case{"upwards",
             ThreeLayers,
             {{"low/a.h", "#pragma once\n#include \"mid/b.h\"\n"}, {"mid/b.h", "#include \"top/c.h\"\n"}},
             {"low/a.h:2: #include \"mid/b.h\"", "mid/b.h:1: #include \"top/c.h\""}},
        Case{"below but not named",
             "low:\nlower:\nmid: low\n",
             {{"mid/b.cpp", "#include \"lower/x.h\"\n"}},
             {"mid/b.cpp:1: #include \"lower/x.h\""}},
        Case{"a folder nobody listed",
             ThreeLayers,
             {{"extra/e.h", "#include \"low/a.h\"\n"}, {"low/a.h", "#include \"extra/e.h\"\n"}},
             {"extra/e.h:1: #include \"low/a.h\"", "low/a.h:1: #include \"extra/e.h\""}},
        Case{"spacing, angle brackets, subfolders",
             ThreeLayers,
             {{"low/deep/a.cpp", "  #  include <top/c.h>\n"}},
             {"low/deep/a.cpp:1:   #  include <top/c.h>"}},
        Case{"a second line adds to a folder", "low:\nmid:\nmid: low\n", {{"mid/b.h", "#include \"low/a.h\"\n"}}, {}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(LayeringCheck, RefusesAFileThatNamesAFolderBeforeItIsPlaced)
{
    std::istringstream text("low: mid\nmid:\nbroken line\n");
    const Layers layers = ParseLayers(text);
    EXPECT_EQ(layers.errors,
              (std::vector<std::string>{"line 1: low includes mid, not listed before it", "line 3: no \"folder:\""}));
}

} // namespace
