// The layering check: reads the table of areas and their allowed edges (cmake/Layers.txt) and
// every source below a tree, and fails on an include that crosses to an area the including area
// does not depend on, directly or through the areas it depends on, on a cycle between the
// folders of one area (the files at the top of an area are outside that rule), and on an edge
// that no source of the area uses: an edge to X is used when a source below the area's own
// folder includes a header of X. The tests are not asked: an edge is for the area's library,
// and a test executable links what else it needs itself. Reaching X through another area's
// headers does not use the edge to X: CMake links X through that area's edge already. An area
// whose folder holds no source yet keeps its edges.
//
//   layer_check <table> <tree root>
//
// Exit status 0 when the tree keeps its layers, 1 when it breaks them (every break is printed),
// 2 when the table or the tree cannot be read.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Area {
    std::string name;
    std::string folder;
    std::vector<std::string> depends;
    std::set<std::string> reachable;  // itself and every area below it through the edges
    int line = 0;                     // in the table
};

struct Table {
    std::vector<Area> areas;
    std::map<std::string, std::size_t> byName;
    std::string error;
};

Table ReadTable(const fs::path& path) {
    Table table;
    std::ifstream in(path);
    if (!in) {
        table.error = "cannot read the layer table " + path.string();
        return table;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Area area;
        area.line = number;
        if (!(words >> area.name)) continue;
        if (!(words >> area.folder)) {
            table.error = path.string() + ":" + std::to_string(number) + ": area " + area.name + " names no folder";
            return table;
        }
        for (std::string dependency; words >> dependency;) area.depends.push_back(dependency);
        if (table.byName.contains(area.name)) {
            table.error = path.string() + ":" + std::to_string(number) + ": area " + area.name + " is listed twice";
            return table;
        }
        table.byName[area.name] = table.areas.size();
        table.areas.push_back(std::move(area));
    }
    // An area may name only areas listed above it, so the table itself cannot hold a cycle.
    for (std::size_t i = 0; i < table.areas.size(); ++i) {
        Area& area = table.areas[i];
        area.reachable.insert(area.name);
        for (const std::string& dependency : area.depends) {
            const auto found = table.byName.find(dependency);
            if (found == table.byName.end() || found->second >= i) {
                table.error = "area " + area.name + " depends on " + dependency + ", which is not listed above it";
                return table;
            }
            const Area& below = table.areas[found->second];
            area.reachable.insert(below.reachable.begin(), below.reachable.end());
        }
    }
    return table;
}

// The area whose folder is the longest prefix of the path, or none.
const Area* AreaOf(const Table& table, const std::string& path) {
    const Area* best = nullptr;
    for (const Area& area : table.areas) {
        const std::string& folder = area.folder;
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/' &&
            (best == nullptr || folder.size() > best->folder.size()))
            best = &area;
    }
    return best;
}

std::vector<std::pair<int, std::string>> QuotedIncludes(const fs::path& file) {
    std::vector<std::pair<int, std::string>> includes;
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        const std::size_t open = line.find('"', at + 7);
        if (open == std::string::npos) continue;
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string::npos) continue;
        includes.emplace_back(number, line.substr(open + 1, close - open - 1));
    }
    return includes;
}

bool IsSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc";
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Prints one cycle of the folder graph when there is one.
bool FindCycle(const std::map<std::string, std::map<std::string, std::string>>& graph, std::vector<std::string>& cycle) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        if (const auto edges = graph.find(folder); edges != graph.end()) {
            for (const auto& [next, witness] : edges->second) {
                if (state[next] == 1) {
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, edges] : graph)
        if (state[folder] == 0 && visit(folder)) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: layer_check <table> <tree root>\n";
        return 2;
    }
    const Table table = ReadTable(argv[1]);
    if (!table.error.empty()) {
        std::cerr << table.error << "\n";
        return 2;
    }
    const fs::path root = argv[2];
    if (!fs::is_directory(root)) {
        std::cerr << "no tree at " << root.string() << "\n";
        return 2;
    }

    std::vector<std::string> files;
    for (const Area& area : table.areas) {
        const fs::path folder = root / area.folder;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());

    int breaks = 0;
    // Per area: folder -> folder it includes -> the first include that shows the edge.
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> folderGraphs;
    // Per area that holds a source: the areas its sources include.
    std::map<std::string, std::set<std::string>> included;
    for (const std::string& file : files) {
        const Area* from = AreaOf(table, file);
        if (from == nullptr) continue;
        std::set<std::string>& uses = included[from->name];
        for (const auto& [line, header] : QuotedIncludes(root / file)) {
            const Area* to = AreaOf(table, header);
            if (to == nullptr) continue;  // a header of a library or of the same folder
            uses.insert(to->name);
            const std::string where = file + ":" + std::to_string(line);
            if (!from->reachable.contains(to->name)) {
                std::cout << where << ": " << from->name << " includes \"" << header << "\" of " << to->name
                          << ", which it does not depend on\n";
                ++breaks;
            } else if (to == from) {
                const std::string fromFolder = FolderOf(file);
                const std::string toFolder = FolderOf(header);
                // The files at an area's top (its facade, its registration entry) stand over all
                // of its folders; the folders below must not lean on each other in a circle.
                if (fromFolder != toFolder && fromFolder != from->folder && toFolder != from->folder)
                    folderGraphs[from->name][fromFolder].emplace(toFolder, where);
            }
        }
    }
    for (const auto& [area, graph] : folderGraphs) {
        std::vector<std::string> cycle;
        if (!FindCycle(graph, cycle)) continue;
        std::cout << "folders of " << area << " include each other in a cycle:";
        for (std::size_t i = 0; i + 1 < cycle.size(); ++i)
            std::cout << "\n  " << cycle[i] << " -> " << cycle[i + 1] << " ("
                      << graph.at(cycle[i]).at(cycle[i + 1]) << ")";
        std::cout << "\n";
        ++breaks;
    }
    for (const Area& area : table.areas) {
        const auto uses = included.find(area.name);
        if (uses == included.end()) continue;  // no source yet
        for (const std::string& dependency : area.depends) {
            if (uses->second.contains(dependency)) continue;
            std::cout << argv[1] << ":" << area.line << ": " << area.name << " depends on " << dependency
                      << ", but none of its sources includes a header of " << dependency << "\n";
            ++breaks;
        }
    }
    if (breaks > 0) {
        std::cout << breaks << " break(s) of the layers in " << files.size() << " files\n";
        return 1;
    }
    std::cout << "layers kept: " << files.size() << " files in " << table.areas.size() << " areas\n";
    return 0;
}
