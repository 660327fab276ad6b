// The fields' share of a frame: one growth pass over four fields of 40 x 40
// cells (goal: under 0.2 ms), and one physics step while the combine's
// header sweeps a 40 x 40 field of ripe wheat (goal: under 0.2 ms more than
// the same step without the field). The step is also timed over a field
// with nothing left to cut (the grid lookup alone) and with a Bullet
// trigger on every cell, the way the grid would cost without its lookup.
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "game/fields/Field.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FieldsController.h"
#include "game/fields/Harvester.h"
#include "game/profile/PlayerData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace furrow {
namespace {

constexpr float kStep = 0.02f;
constexpr float kFieldSize = 80; // 40 cells of 2 m

class Farm {
public:
    explicit Farm(int fields, bool cellTriggers = false) {
        Log::SetEcho(false);
        PlayerData::SetGameRegime(GameRegime::Missions);
        PlayerData::missionLevel = 1; // no routine: the passes are timed here
        world_.SetFixedDeltaTime(kStep);
        Scene& templates = world_.templates();
        GameObject& cell = world_.CreateObjectIn(templates, "Cell");
        FieldCell& fieldCell = cell.AddComponent<FieldCell>();
        auto& trigger = cell.AddComponent<BoxCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetSize({2, 1, 2});
        trigger.SetEnabled(false);
        GameObject& wheat = world_.CreateObjectIn(templates, "WheatGrass", &cell.transform());
        wheat.transform().SetLocalScale(FieldCell::vector3NoPlants);
        fieldCell.wheatGrass = &wheat;
        GameObject& pile = world_.CreateObjectIn(templates, "CutGrass", &cell.transform());
        pile.SetActive(false);
        fieldCell.cutGrass = &pile;

        GameObject& ground = world_.CreateObject("Terrain");
        ground.transform().SetPosition({-256, 0, -256});
        Terrain& terrain = ground.AddComponent<Terrain>();
        terrain.SetResolution(129);
        terrain.SetSize({512, 512});
        terrain.SetHeightScale(2);
        ground.AddComponent<TerrainCollider>();
        world_.CreateObject("FieldsController").AddComponent<FieldsController>();
        for (int f = 0; f < fields; ++f) {
            GameObject& object = world_.CreateObject("Field " + std::to_string(f + 1));
            object.transform().SetPosition({100.0f * static_cast<float>(f), 0, 0});
            auto& box = object.AddComponent<BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({kFieldSize, 8, kFieldSize});
            Field& field = object.AddComponent<Field>();
            field.cellPrefab = &cell;
            fields_.push_back(&field);
        }
        world_.Frame(kStep); // the grids
        if (cellTriggers)
            for (Field* field : fields_)
                for (auto& row : field->fieldCells)
                    for (FieldCell* c : row)
                        c->GetComponent<BoxCollider>()->SetEnabled(true);
    }

    World& world() { return world_; }
    std::vector<Field*>& fields() { return fields_; }

    // A combine over the first field with its header out in front.
    void AddCombine() {
        GameObject& combine = world_.CreateObject("PlayerHarvester");
        combine.transform().SetPosition(LapPoint(0));
        body_ = &combine.AddComponent<Rigidbody>();
        body_->SetIsKinematic(true);
        combine.AddComponent<BoxCollider>().SetSize({3, 3, 8});
        GameObject& ass = world_.CreateObject("Ass", &combine.transform());
        ass.transform().SetLocalPosition({0, 0, -5});
        combine.AddComponent<Harvester>().ass = &ass.transform();
        GameObject& header = world_.CreateObject("HarvesterInstrument", &combine.transform());
        header.transform().SetLocalPosition({0, 0, 5});
        header.SetTag("Instrument");
        auto& box = header.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({6, 2, 1.5f});
        world_.Frame(kStep);
    }
    // Up and down the field in lanes, 0.2 m a step (36 km/h).
    static Vector3 LapPoint(long step) {
        constexpr long kLane = 460, kLanes = 12;
        const long lane = (step / kLane) % kLanes;
        const float along = static_cast<float>(step % kLane) * 0.2f - 46;
        const float x = -33 + 6 * static_cast<float>(lane);
        return {x, 1, lane % 2 ? -along : along};
    }
    void Step() {
        if (body_) body_->MovePosition(LapPoint(++steps_));
        world_.Frame(kStep);
    }

private:
    World world_;
    std::vector<Field*> fields_;
    Rigidbody* body_ = nullptr;
    long steps_ = 0;
};

void GrowthPassOverFourFields(benchmark::State& state) {
    Farm farm(4);
    for (auto _ : state)
        for (Field* field : farm.fields())
            field->Grow();
    state.counters["cells"] = 4 * 1600;
}
BENCHMARK(GrowthPassOverFourFields)->Unit(benchmark::kMicrosecond);

void GrowthPassOverFourRipeFields(benchmark::State& state) {
    Farm farm(4);
    for (Field* field : farm.fields())
        for (auto& row : field->fieldCells)
            for (FieldCell* cell : row)
                cell->ChangeStateTo(FieldState::ReadyToCutting);
    for (auto _ : state)
        for (Field* field : farm.fields())
            field->Grow();
}
BENCHMARK(GrowthPassOverFourRipeFields)->Unit(benchmark::kMicrosecond);

enum Sweep { kNoField, kCutting, kNothingToCut, kTriggerPerCell };

void PhysicsStepWithTheHeaderSweeping(benchmark::State& state) {
    const auto sweep = static_cast<Sweep>(state.range(0));
    Farm farm(sweep == kNoField ? 0 : 1, sweep == kTriggerPerCell);
    farm.AddCombine();
    if (sweep != kNothingToCut)
        for (Field* field : farm.fields())
            for (auto& row : field->fieldCells)
                for (FieldCell* cell : row)
                    cell->ChangeStateTo(FieldState::ReadyToCutting);
    for (auto _ : state)
        farm.Step();
    // Every pile stands for ten cuts.
    if (!farm.fields().empty()) state.counters["piles"] = farm.fields().front()->CellsForTukemaker() - 1;
}
BENCHMARK(PhysicsStepWithTheHeaderSweeping)
    ->ArgName("sweep")
    ->Arg(kNoField)
    ->Arg(kCutting)
    ->Arg(kNothingToCut)
    ->Arg(kTriggerPerCell)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace furrow
