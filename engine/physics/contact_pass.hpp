// The contact pass without a scene: given every collider in play as a proxy, it finds the
// overlapping pairs that make trigger contacts and how they changed since the previous pass.
//
// A pair counts when at least one side is a trigger, at least one side has a body (rigid body
// or character controller), and the sides do not share a nonzero filter group.
//
// Plan:
//   1. Bounds of every proxy. Proxies more than two cells wide on the ground plane (walls,
//      zones) are "large" and kept apart; the rest go to buckets keyed by (filter group, has
//      body).
//   2. Every bucket gets a uniform grid over x/z over its own bounds, with cells the size of a
//      unit trigger (or of its widest member), coarser when the bucket is sparse. One counting
//      sort files all proxies at once, each under the cell of its bounds' minimum corner, so
//      that its overlaps lie in that cell's neighbourhood and a bucket's members end up
//      contiguous.
//   3. Bucket pairs that can make contacts (never one group against itself, never two
//      body-less buckets) and whose bounds meet: of the side with fewer members expected in
//      the common region, the members inside it query the other side's grid. Inside a bucket
//      only ungrouped proxies are paired with each other. Large proxies query every bucket's
//      grid and each other. Since a crowd's units share a group, thousands of touching
//      neighbours are never looked at.
//   4. Pairs are 64-bit keys (lower id << 32 | higher id), sorted (by radix over the bits the
//      ids take, once there are many), and merged against the previous pass's sorted keys: new
//      keys began, missing keys ended.
// All buffers are kept between passes, so a steady state allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/shapes.hpp"

namespace eng {

/// One collider as the contact pass sees it.
struct ContactProxy {
    WorldShape shape;
    /// Stable while the collider stays in play, unique in one pass; small and dense (it indexes
    /// arrays). A collider that leaves play and comes back must get a different id.
    uint32_t id = 0;
    /// 0 = none; two proxies with the same nonzero group never pair.
    int32_t group = 0;
    bool isTrigger = false;
    /// A rigid body or a character controller carries this collider.
    bool hasBody = false;
};

/// Two proxies by index into the span given to Run; a has the lower id.
struct ContactPair {
    uint32_t a = 0;
    uint32_t b = 0;
    bool operator==(const ContactPair&) const = default;
};

class ContactPass {
public:
    /// cellSize: the grid's cell edge, the diameter of the common small collider; proxies more
    /// than twice as wide are kept out of the grids.
    explicit ContactPass(float cellSize = 1.0f) : cellSize_(cellSize) {}

    /// Finds the touching pairs among proxies and their change since the previous Run.
    void Run(std::span<const ContactProxy> proxies);

    /// Pairs that started touching in the last Run, sorted by (lower id, higher id).
    const std::vector<ContactPair>& began() const { return began_; }
    /// Pairs that stopped touching while both sides are still present, sorted the same way.
    /// A pair whose side is absent from the last Run ended silently and is not listed.
    const std::vector<ContactPair>& ended() const { return ended_; }
    /// Every touching pair of the last Run as sorted keys (lower id << 32 | higher id).
    const std::vector<uint64_t>& touching() const { return touching_; }
    /// Forgets the touching pairs, so the next Run reports every pair as begun.
    void Clear() { touching_.clear(); }

    float cellSize() const { return cellSize_; }
    /// Takes effect at the next Run.
    void SetCellSize(float s) { cellSize_ = s; }

    /// The key of a pair of ids, lower id in the high half.
    static uint64_t PairKey(uint32_t idA, uint32_t idB) {
        return idA < idB ? (uint64_t{idA} << 32 | idB) : (uint64_t{idB} << 32 | idA);
    }

private:
    // Bounds and identity of one proxy, laid out for the inner loops.
    struct Item {
        float minX, maxX, minZ, maxZ, minY, maxY;
        uint32_t index;  // low 29 bits: proxy index; high 3 bits: flags below
        int32_t group;
    };
    static constexpr uint32_t kIndexMask = (1u << 29) - 1;
    static constexpr uint32_t kTrigger = 1u << 29, kBody = 1u << 30, kSphere = 1u << 31;
    // What the exact test of a pair reads, packed tight: candidates come in scattered order.
    struct Near {
        Vec3 center;
        float radius;
        uint32_t id;
    };

    struct Bucket {
        int64_t key = 0;
        int32_t group = 0;
        bool mixed = false;  // holds several groups (too many buckets): filter every pair
        uint32_t flagsAny = 0;
        uint32_t flagsAll = ~0u;  // flags every member has
        uint32_t count = 0;
        uint32_t offset = 0;  // first member in grid_
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0, minY = 0, maxY = 0;
        float widest = 0;  // largest member extent on x or z: the grid's cells are no smaller
        float originX = 0, originZ = 0, cell = 1, invCell = 1;
        int nx = 0, nz = 0;
        uint32_t cellOffset = 0;
    };

    // Consecutive small proxies of one bucket.
    struct BucketRun {
        uint32_t begin, end, bucket;
    };

    uint32_t BucketOf(int32_t group, bool body);
    void LayOutGrid(Bucket& b);
    void FileItems();
    bool CanPair(const Bucket& a, const Bucket& b) const;
    void CrossBuckets(const Bucket& a, const Bucket& b);
    void SelfBucket(const Bucket& b);
    void QueryGrid(const Bucket& b, const Item& q);
    /// Appends the keys of q's pairs with grid_[from, to).
    void Scan(const Item& q, uint32_t from, uint32_t to);
    /// Writes those keys to out, which has room for one per candidate; returns how many. Plain:
    /// q and every candidate are spheres that may pair whatever their flags and groups.
    template <bool kPlain>
    size_t ScanInto(const Item& q, uint32_t from, uint32_t to, uint64_t* out) const;
    static bool Apart(const Item& a, const Item& b);
    void TestPair(const Item& a, const Item& b);
    void SortPairs();
    bool SortByLowerId();
    void Diff();

    float cellSize_;
    std::span<const ContactProxy> proxies_;
    std::vector<Item> items_;       // proxy order
    std::vector<Near> near_;        // proxy order
    std::vector<uint32_t> cellOf_;  // proxy order: cell in cells_
    std::vector<Item> grid_;        // by bucket, then by cell
    std::vector<uint32_t> cells_;   // every grid's cell starts, then one past the last end
    std::vector<Bucket> buckets_;
    std::vector<int32_t> bucketTable_;  // open addressing: bucket index or -1
    std::vector<uint32_t> large_;       // item indices
    std::vector<BucketRun> runs_;
    std::vector<uint32_t> idIndex_;  // id -> proxy index in this Run
    std::vector<uint32_t> idStamp_;  // id -> Run number that saw it
    uint32_t stamp_ = 0;
    std::vector<uint64_t> pairs_;  // this Run's keys
    std::vector<uint64_t> sortScratch_;
    std::vector<uint32_t> idCounts_;  // by lower id: where its keys go
    std::vector<uint64_t> touching_;  // last Run's sorted keys
    std::vector<ContactPair> began_, ended_;
};

}  // namespace eng
