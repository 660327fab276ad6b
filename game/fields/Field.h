#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fields/FieldCellContacts.h"
#include "game/profile/FieldInformation.h"
#include "game/profile/TraktorInstrumentType.h"

#include <cstddef>
#include <string>
#include <vector>

namespace furrow {

class FieldCell;
class Terrain;

// A farm field: a box trigger over the ground with a grid of cells laid out
// over it at start, their growth, what cutting and baling leave behind and
// the record the free-ride save keeps.
class Field : public Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr double kGrowthPeriod = 2; // game seconds between growth passes
    static constexpr float kFastGrowth =
        0.2f; // of full height per pass: missions, and free ride until a first harvest is ripe
    static constexpr float kSlowGrowth = 0.007f; // of full height per pass

    Ref<SpriteRenderer> spriteRenderer;
    TraktorInstrumentType fieldRequiresInstrument = TraktorInstrumentType::Harvester;
    std::string plowSprite, seedSprite, wetSprite, fertilizeSprite, rawSprite, harviestSprite;
    FieldInformation fieldInfo;
    std::vector<std::vector<Ref<FieldCell>>> fieldCells; // [row][column]
    Ref<GameObject> cellPrefab;
    Ref<GameObject> tukPrefab;
    Ref<BoxCollider> boxCollider;
    int playerLayer = -1;
    Ref<GameObject> agricultureCellPrefab;
    int fieldCellsLength = 0;
    int fieldCellsCutThreshold = 0;

    // Raised after every cell the combine cuts here.
    Event<> CellCut;

    int GrownCells() const { return fieldInfo.grownCells; }
    void SetGrownCells(int value);
    int CutCells() const { return fieldInfo.cutCells; }
    void SetCutCells(int value);
    int HarvestedCells() const { return fieldInfo.harvestedByTukemaker; }
    void SetHarvestedCells(int value);
    int Tuks() const { return fieldInfo.tuks; }
    void SetTuks(int value) { fieldInfo.tuks = value; }
    int CellsForTukemaker() const { return fieldInfo.cellsForTukemaker; }
    void SetCellsForTukemaker(int value) { fieldInfo.cellsForTukemaker = value; }

    // The live cell at [row, column], or null outside the grid.
    FieldCell* CellAt(std::size_t row, std::size_t column) const;
    // The growth routine: a pass at once, then one every two game seconds.
    Routine GrowPlant();
    // One growth pass over the grid.
    void Grow();
    // A pile of cut grass at the combine's drop point.
    void MakeCellForTukMaker();

    template <class V> void Fields(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("fieldRequiresInstrument", fieldRequiresInstrument);
        v("plowSprite", plowSprite);
        v("seedSprite", seedSprite);
        v("wetSprite", wetSprite);
        v("fertilizeSprite", fertilizeSprite);
        v("rawSprite", rawSprite);
        v("harviestSprite", harviestSprite);
        v("fieldInfo", fieldInfo);
        v("cellPrefab", cellPrefab);
        v("tukPrefab", tukPrefab);
        v("boxCollider", boxCollider);
        v("playerLayer", playerLayer);
        v("agricultureCellPrefab", agricultureCellPrefab);
        v("fieldCellsLength", fieldCellsLength);
        v("fieldCellsCutThreshold", fieldCellsCutThreshold);
    }
    template <class O> static void Operations(O& o) {
        o("GrownCells", &Field::GrownCells);
        o("SetGrownCells", &Field::SetGrownCells);
        o("CutCells", &Field::CutCells);
        o("SetCutCells", &Field::SetCutCells);
        o("HarvestedCells", &Field::HarvestedCells);
        o("SetHarvestedCells", &Field::SetHarvestedCells);
        o("Tuks", &Field::Tuks);
        o("CellsForTukemaker", &Field::CellsForTukemaker);
        o("MakeCellForTukMaker", &Field::MakeCellForTukMaker);
    }

    // At most this many cells a field: each is an object of its own.
    static constexpr double kMaxCells = 10000;
    // The grid the box collider and the cell step give, or what is wrong with them.
    static std::string GridSize(Vector3 boxSize, float cellStep, int& rows, int& columns);
    std::string CheckData() const;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // Lays the grid out; a saved grid gives the cells it covers their
    // saved state, the others start as the template does.
    void BuildGrid(const FieldCellGrid* saved);
    // The counters of a saved record, after the grid is laid out.
    void TakeCounters(const FieldInformation& saved);
    GameObject& PlaceCopy(const GameObject& prefab, Vector3 position, std::string name);
    void PutOnTerrain(Transform& t) const;
    void MakeTuk();
    // The implement's cells: those it has just reached hear it.
    void TouchCells(Collider& implement);
    void PlayFarmSound() const;

    FieldCellContacts contacts_;
};

} // namespace furrow
