/*
 * Lays a grid of cells over a box collider, grows the plants on it, and turns cuts into piles and
 * piles into bales. Start looks up the saved record, builds the grid, then sets the counters, in
 * that order because the saved cut count is checked against the grid's size. Implements reach grid
 * cells through TouchCells; a cell that is cut or collected calls back SetCutCells or
 * SetHarvestedCells, whose totals decide when a pile, a bale or a mission step is due. The
 * counters and cell records live in fieldInfo, which the save takes.
 */
#include "game/fields/Field.h"

#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Terrain.h"
#include "game/ads/TarvAdsManager.h"
#include "game/fields/FieldCell.h"
#include "game/fields/FieldsController.h"
#include "game/fields/Harvester.h"
#include "game/fields/TukMaker.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/PlayerData.h"

#include <cmath>

namespace furrow {

namespace {

constexpr const char* kPlayerLayer = "Player";
constexpr const char* kFarmSound = "farm";
constexpr int kCutsPerPile = 10;
constexpr int kPilesPerTuk = 5;
constexpr int kCountedTuks = 25;  // the bales of a field that count for a mission
constexpr int kHarvestShare = 80; // per hundred cells of a field, the cut that counts the harvest

bool FreeRide() { return PlayerData::GameRegime() == GameRegime::Free; }

// The in-game controller's, found without a search: cuts come many a second.
TaskController* MissionController() {
    GameManager* manager = GameManager::instance;
    return manager ? manager->taskController.get() : nullptr;
}

void RequestInterstitial() {
    if (TarvAdsManager* ads = TarvAdsManager::Instance()) ads->ShowInterstitial();
}

} // namespace

FieldCell* Field::CellAt(std::size_t row, std::size_t column) const {
    if (row >= fieldCells.size() || column >= fieldCells[row].size()) return nullptr;
    return fieldCells[row][column];
}

// ---------------------------------------------------------------- start

void Field::Start() {
    playerLayer = LayerMask::NameToLayer(kPlayerLayer);
    // The object's name is the key to the saved record. The search below stops at the first match,
    // so fields need distinct names, and renaming one loses its saved state.
    fieldInfo.fieldName = gameObject().name();
    boxCollider = GetComponent<BoxCollider>();

    PlayerData* profile = PlayerData::instance;
    const FieldInformation* saved = nullptr;
    if (profile && profile->fieldInfos) {
        for (const FieldInformation& record : *profile->fieldInfos) {
            if (record.fieldName == fieldInfo.fieldName) {
                saved = &record;
                break;
            }
        }
    }
    const bool restore = saved && saved->cells && FreeRide();

    if (!boxCollider || !cellPrefab) {
        Log::Warning("field \"" + name() + "\" has no " + (boxCollider ? "cell template" : "box collider") +
                     ": no grid is laid out");
    } else {
        BuildGrid(restore ? &*saved->cells : nullptr);
        // A restored record is in the profile already.
        if (!restore && profile) {
            // Adding may move the list's elements, but saved is read later only when restore is
            // true, and then nothing is added.
            if (!profile->fieldInfos) profile->fieldInfos.emplace();
            profile->fieldInfos->Add(fieldInfo);
        }
        if (PlayerData::missionLevel == 2 || FreeRide()) StartRoutine(GrowPlant());
    }

    const std::size_t rows = fieldCells.size();
    fieldCellsLength = static_cast<int>(rows * (rows ? fieldCells.front().size() : 0));
    SetGrownCells(fieldCellsLength);
    if (restore) TakeCounters(*saved);
    spriteRenderer = GetComponentInChildren<SpriteRenderer>();
    if (CutCells() > 0 && spriteRenderer) spriteRenderer->spriteName = rawSprite;
    SetCellsForTukemaker(CellsForTukemaker() + 1);
}

// Whole cells only, the rest of each side is dropped: a 10 by 7 box with step 2 gives 5 rows and 3
// columns. On an error both counts stay 0. The comparisons are written so that a NaN step or size
// fails them too.
std::string Field::GridSize(Vector3 boxSize, float cellStep, int& rows, int& columns) {
    rows = columns = 0;
    if (!(cellStep > 0)) return "fieldInfo.cellStep must be above 0, found " + std::to_string(cellStep);
    if (!(boxSize.x >= 0 && boxSize.z >= 0)) return "the box collider's size must not be negative";
    const double r = std::floor(double(boxSize.x) / cellStep), c = std::floor(double(boxSize.z) / cellStep);
    // Compared as doubles before the casts, so a tiny step cannot overflow an int. Exactly 10000
    // cells still pass.
    if (r * c > kMaxCells)
        return "a cell step of " + std::to_string(cellStep) + " gives " + std::to_string(r) + " x " +
               std::to_string(c) + " cells, more than " + std::to_string(int(kMaxCells));
    rows = static_cast<int>(r);
    columns = static_cast<int>(c);
    return {};
}

// Applies the same test as BuildGrid without laying anything out. A field with no box collider
// gives an empty string, the same as good data.
std::string Field::CheckData() const {
    const BoxCollider* box = boxCollider ? boxCollider.get() : GetComponent<BoxCollider>();
    int rows = 0, columns = 0;
    return box ? GridSize(box->size(), fieldInfo.cellStep, rows, columns) : "";
}

void Field::BuildGrid(const FieldCellGrid* saved) {
    if (!cellPrefab->GetComponent<FieldCell>()) {
        Log::Error("field \"" + name() + "\": the cell template " + cellPrefab->name() + " has no FieldCell");
        return;
    }
    const float step = fieldInfo.cellStep;
    const Vector3 size = boxCollider->size();
    // Cell [0, 0] is centred on this corner of the box, and contacts_ gets the same point and
    // step, so the placed cells and the contact grid coincide.
    const Vector3 corner = boxCollider->center() - size * 0.5f;
    int rows = 0, columns = 0;
    // GridSize leaves rows and columns at 0 on an error, so the rest of the method makes an empty
    // grid and an empty record.
    if (std::string error = GridSize(size, step, rows, columns); !error.empty())
        Log::Error("field \"" + name() + "\": " + error + ": no grid is laid out");

    fieldInfo.cells = FieldCellGrid(rows, columns);
    fieldCells.assign(static_cast<std::size_t>(rows),
                      std::vector<Ref<FieldCell>>(static_cast<std::size_t>(columns)));
    contacts_.SetGrid({corner.x, corner.z}, step, rows, columns);

    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const Vector3 local =
                corner + Vector3{step * static_cast<float>(i), 0, step * static_cast<float>(j)};
            GameObject& copy = PlaceCopy(*cellPrefab, transform().TransformPoint(local),
                                         "cell " + std::to_string(i) + " " + std::to_string(j));
            FieldCell& cell = *copy.GetComponent<FieldCell>();
            // The grid itself finds what touches its cells; piles keep their trigger.
            if (auto* trigger = copy.GetComponent<Collider>()) trigger->SetEnabled(false);
            // Without this link the cell ignores implements and has no field to report a cut to.
            cell.fieldRef = this;
            fieldCells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = &cell;

            FieldCellInformation& record = fieldInfo.cells->At(i, j);
            GameObject* plant = cell.wheatGrass;
            // A saved grid of another size: the cells it covers are restored,
            // the others start as the template does.
            if (saved && i < saved->Rows() && j < saved->Columns()) {
                const FieldCellInformation& was = saved->At(i, j);
                record = FieldCellInformation{was.state, was.agriculture, was.cellScaleY};
                // State first, height second: ChangeStateTo puts a ripe plant at full height, and
                // the saved height has to win.
                cell.ChangeStateTo(was.state);
                if (plant) plant->transform().SetLocalScale({1, was.cellScaleY, 1});
            } else {
                if (plant) plant->SetActive(true);
                record = FieldCellInformation{cell.cellInfo.state, cell.cellInfo.agriculture, 0};
            }
        }
    }
}

// The farm goes on where it was left: the pile after the next ten cuts, the
// bale after the next five piles. A cut count the grid cannot reach (a grid
// of another size, a damaged file) starts over.
void Field::TakeCounters(const FieldInformation& saved) {
    // SetCutCells restarts the count when it reaches grownCells, so a valid save is below it: with
    // 240 cells, 239 is kept, while 240 or -1 becomes 0. The members are assigned directly, since
    // the setters would drop piles and bales during loading.
    const bool reachable = saved.cutCells >= 0 && saved.cutCells < fieldInfo.grownCells;
    fieldInfo.cutCells = reachable ? saved.cutCells : 0;
    fieldInfo.harvestedCells = saved.harvestedCells;
    fieldInfo.tuks = saved.tuks;
    fieldInfo.cellsForTukemaker = saved.cellsForTukemaker;
    fieldInfo.harvestedByTukemaker = saved.harvestedByTukemaker;
}

GameObject& Field::PlaceCopy(const GameObject& prefab, Vector3 position, std::string copyName) {
    GameObject& copy =
        gameObject().world().Instantiate(prefab, position, Quaternion::identity(), &transform());
    copy.SetName(std::move(copyName));
    PutOnTerrain(copy.transform());
    return copy;
}

void Field::PutOnTerrain(Transform& t) const {
    FieldsController* controller = FieldsController::Current();
    Terrain* ground = controller ? controller->terrain.get() : nullptr;
    if (!ground) return;
    Vector3 at = t.position();
    at.y = ground->transform().position().y + ground->SampleHeight(at);
    t.SetPosition(at);
}

void Field::OnDisable() { contacts_.Clear(); }

// ---------------------------------------------------------------- growth

Routine Field::GrowPlant() {
    for (;;) {
        Grow();
        co_await WaitSeconds{kGrowthPeriod};
    }
}

// Only cells in PlantGrow gain height; a mission's cut cells have state none and height 0, so they
// stay bare. From 0, the fast step reaches full height in five passes and the sixth marks the
// plant ripe; the slow step needs 143 passes, close to five minutes.
void Field::Grow() {
    const bool free = FreeRide();
    // Read once: nothing else writes the preference during a pass.
    int firstRun = PlayerData::kFirstRun.Read();
    const float step = !free || firstRun == 1 ? kFastGrowth : kSlowGrowth;
    for (const auto& row : fieldCells) {
        for (FieldCell* cell : row) {
            GameObject* plant = cell ? cell->wheatGrass.get() : nullptr;
            if (!plant) continue;
            Transform& t = plant->transform();
            Vector3 scale = t.localScale();
            if (scale.y < 1) {
                if (cell->cellInfo.state != FieldState::PlantGrow) continue;
                scale.y += step;
                t.SetLocalScale(scale);
                cell->cellInfo.cellScaleY = scale.y;
            } else {
                // A ripe plant already standing at full height stays as it is.
                if (cell->cellInfo.state != FieldState::ReadyToCutting || scale != Vector3::one() ||
                    !plant->activeSelf())
                    cell->ChangeStateTo(FieldState::ReadyToCutting);
                // The first ripe plant ends the fast growth of free ride. Zeroing the local copy
                // keeps the preference to one write per pass, however many plants are ripe.
                if (!free || firstRun == 1) {
                    if (firstRun != 0) PlayerPrefs::SetInt(PlayerData::kFirstRun.name, 0);
                    firstRun = 0;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- counters

void Field::SetGrownCells(int value) {
    fieldInfo.grownCells = value;
    if (value == fieldCellsLength) RequestInterstitial();
}

// Every tenth cut drops a pile, and the last cut drops one and restarts the count: with 25 grown
// cells, piles fall at 10, 20 and 25. The restart writes the member directly, as passing 0 through
// this setter would drop another pile.
void Field::SetCutCells(int value) {
    if (value % kCutsPerPile == 0) MakeCellForTukMaker();
    fieldInfo.cutCells = value;
    if (value == fieldInfo.grownCells) {
        MakeCellForTukMaker();
        fieldInfo.cutCells = 0;
        RequestInterstitial();
    }
    TaskController* missions = MissionController();
    // Uses value, not the stored count, which may just have been reset. The integer division comes
    // first: 250 grown cells give 2 * 80 = 160. Testing for equality makes the harvest count once
    // per round of cuts.
    if (missions && value == fieldInfo.grownCells / 100 * kHarvestShare) {
        EventCounter::Count();
        missions->IncrementItem(ItemType::Harvest, 1);
    }
}

// The count is stored before MakeTuk runs, because MakeTuk reads it back to decide whether the
// bale counts.
void Field::SetHarvestedCells(int value) {
    fieldInfo.harvestedByTukemaker = value;
    if (value % kPilesPerTuk == 0) MakeTuk();
}

void Field::MakeCellForTukMaker() {
    Harvester* combine = Harvester::instance;
    if (!combine || !combine->ass || !cellPrefab) {
        Log::Warning("field \"" + name() + "\": no combine drop point or cell template for cut grass");
        return;
    }
    GameObject& pile = PlaceCopy(*cellPrefab, combine->ass->position(), "cell_for_harvesting ");
    if (auto* cell = pile.GetComponent<FieldCell>()) {
        cell->ChangeStateTo(FieldState::ReadyToTukMake);
        cell->fieldRef = this;
        if (GameObject* grass = cell->cutGrass) grass->SetActive(true);
    }
    // A pile is not part of the grid that contacts_ watches, so its own trigger has to be on for
    // the bale maker to reach it.
    if (auto* trigger = pile.GetComponent<Collider>()) trigger->SetEnabled(true);
    if (PlayerData* profile = PlayerData::instance) profile->cutGrass.emplace_back(&pile);
    SetCellsForTukemaker(CellsForTukemaker() + 1);
}

void Field::MakeTuk() {
    TukMaker* maker = TukMaker::instance;
    if (!maker || !maker->ass || !tukPrefab) {
        Log::Warning("field \"" + name() + "\": no bale maker drop point or bale template");
        return;
    }
    GameObject& tuk = PlaceCopy(*tukPrefab, maker->ass->position(), "tuk ");
    SetTuks(Tuks() + 1);
    if (PlayerData* profile = PlayerData::instance) profile->hay.emplace_back(&tuk);
    const int collected = HarvestedCells();
    TaskController* missions = MissionController();
    // Bales made at 5, 10, 15, 20 and 25 collected piles count for the mission, five in all; later
    // ones are still made and listed as hay.
    if (missions && collected >= kPilesPerTuk && collected <= kCountedTuks)
        missions->IncrementItem(ItemType::MakeTuk, 1);
}

// ---------------------------------------------------------------- contacts

void Field::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer() == playerLayer) PlayFarmSound();
    TouchCells(other);
}

void Field::OnTriggerStay(Collider& other) { TouchCells(other); }

void Field::OnTriggerExit(Collider& other) {
    if (other.gameObject().layer() == playerLayer) PlayFarmSound();
    // When the implement comes back, cells it covered before count as newly reached.
    if (other.CompareTag(FieldCell::kInstrumentTag)) contacts_.Release(other);
}

// Called from both enter and stay, without repeats because Touch returns only newly covered cells.
// Touch hands out a reference, so a cell's reaction must not lead back into Touch during the loop.
void Field::TouchCells(Collider& implement) {
    if (!implement.CompareTag(FieldCell::kInstrumentTag)) return;
    const int columns = contacts_.columns();
    for (int index : contacts_.Touch(implement, transform())) {
        // The index is row * columns + column: with 5 columns, 17 is row 3, column 2.
        FieldCell* cell =
            CellAt(static_cast<std::size_t>(index / columns), static_cast<std::size_t>(index % columns));
        if (cell) cell->OnTriggerEnter(implement);
    }
}

void Field::PlayFarmSound() const {
    if (AudioManager* audio = AudioManager::Catalogue()) audio->PlayBackgroundClip(kFarmSound, true);
}

} // namespace furrow
