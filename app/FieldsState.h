#pragma once

namespace furrow {

class ScriptRunner;

// Adds the fields to the runner's state: "fields": [{name, rows, columns,
// cells: {PlantGrow, ReadyToCutting, ReadyToTukMake, none}, cutCells,
// tuks}] in the fields controller's order (the mission field first), and
// "grain", the combine's load.
void AddFieldsState(ScriptRunner& runner);

} // namespace furrow
