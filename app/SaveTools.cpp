/*
 * Carries out the two save file options, each returning 0 for success and 1 for a file that is
 * refused.
 */
#include "app/SaveTools.h"

#include "game/profile/SaveFile.h"
#include "game/profile/SaveFileDump.h"

#include <iostream>

namespace furrow {

int DumpSave(const std::string& file, std::ostream& out) {
    nrbf::Result<nrbf::ObjectGraph> graph = SaveFile::ReadGraph(file);
    // The JSON needs only the graph, but the game data is built as well so that a file failing
    // there prints nothing to out.
    nrbf::Result<GameData> data = graph ? SaveFile::FromGraph(file, graph.Value()) : graph.Failure();
    if (!data) {
        std::cerr << data.Failure().message << "\n";
        return 1;
    }
    out << SaveFileDump::ToJson(graph.Value()).dump(2) << "\n";
    return 0;
}

int CheckSave(const std::string& file, std::ostream& err) {
    nrbf::Result<GameData> data = SaveFile::Read(file);
    if (data) return 0;
    err << data.Failure().message << "\n";
    return 1;
}

} // namespace furrow
