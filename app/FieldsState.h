#pragma once

namespace furrow {

class ScriptRunner;

// Adds the fields to the runner's state: "fields": [{name, rows, columns,
// cells: {PlantGrow, ReadyToCutting, ReadyToTukMake, none}, cutCells,
// tuks}] in the fields controller's order (the mission field first),
// "grain", the combine's load, "piles", how many piles of cut grass lie on
// the farm, and "bales", where its hay bales are ([x, y, z] each).
void AddFieldsState(ScriptRunner& runner);

} // namespace furrow
