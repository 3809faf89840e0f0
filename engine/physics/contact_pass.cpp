#include "engine/physics/contact_pass.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

namespace eng {

namespace {

// Beyond this many (group, body) buckets, further proxies share one mixed bucket.
constexpr size_t kMaxBuckets = 64;
constexpr size_t kTableSize = 256;  // power of two, well above kMaxBuckets
constexpr uint32_t kLargeBucket = ~0u;
// Proxies up to this many cells wide stay in the grids, whose cells then grow to the widest
// member: a unit swelling while it multiplies must not join the all-against-all list.
constexpr float kLargeCells = 2.0f;
// From this many pairs on, a radix sort beats a comparison sort.
constexpr size_t kRadixSortFrom = 256;
constexpr unsigned kMaxDigitBits = 11;
constexpr unsigned kMaxDigitPasses = 3;  // ids below 2^16; more take the comparison sort
// Filing keys by lower id sweeps every id: worth it with this many ids per key at most.
constexpr size_t kIdsPerKeyForFiling = 8;
constexpr size_t kInsertionMovesPerKey = 8;

// Uses bits 40 to 47 of the product; the mask works as a modulo only while kTableSize is a power
// of two.
uint32_t HashKey(int64_t key) {
    uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 40) & (kTableSize - 1);
}

int CellCoord(float v, float origin, float inv) {
    // Truncation toward zero only matters below the grid, where callers clamp to 0 anyway.
    return static_cast<int>((v - origin) * inv);
}

}  // namespace

// Whether two bounds are apart, with no branch per axis: about half the candidates of a query
// pass, so the branches would be guessed wrong often.
bool ContactPass::Apart(const Item& a, const Item& b) {
    return (a.minX > b.maxX) | (a.maxX < b.minX) | (a.minZ > b.maxZ) | (a.maxZ < b.minZ) | (a.minY > b.maxY) |
           (a.maxY < b.minY);
}

// Returns the bucket for a group and body flag, creating it on first use. The two values fold into
// one key: group 3 gives 6 without a body and 7 with one. Widening to 64 bits first keeps the
// doubling from overflowing for large groups.
uint32_t ContactPass::BucketOf(int32_t group, bool body) {
    int64_t key = int64_t{group} * 2 + (body ? 1 : 0);
    uint32_t h = HashKey(key);
    // Linear probing ends because at most kMaxBuckets of the kTableSize slots are ever filled, so
    // an empty one is reached.
    for (;;) {
        int32_t slot = bucketTable_[h];
        if (slot < 0) break;
        if (buckets_[static_cast<size_t>(slot)].key == key) return static_cast<uint32_t>(slot);
        h = (h + 1) & (kTableSize - 1);
    }
    if (buckets_.size() >= kMaxBuckets) {
        // The last bucket turns into the shared one; pairs in it are filtered one by one.
        Bucket& last = buckets_.back();
        // The new key is not entered in the table, so each later lookup of it ends here again and
        // gets the same last bucket. From now on that bucket's group says nothing about its
        // members, which is why the group checks test mixed first.
        last.mixed = true;
        return static_cast<uint32_t>(buckets_.size() - 1);
    }
    Bucket b;
    b.key = key;
    b.group = group;
    // Inverted infinite bounds let the first min and max take the member's values as they are.
    b.minX = b.minZ = b.minY = Mathf::Infinity;
    b.maxX = b.maxZ = b.maxY = -Mathf::Infinity;
    buckets_.push_back(b);
    bucketTable_[h] = static_cast<int32_t>(buckets_.size() - 1);
    return static_cast<uint32_t>(buckets_.size() - 1);
}

void ContactPass::Run(std::span<const ContactProxy> proxies) {
    assert(proxies.size() <= kIndexMask);
    proxies_ = proxies;
    ++stamp_;
    const size_t n = proxies.size();
    items_.resize(n);
    near_.resize(n);
    buckets_.clear();
    bucketTable_.assign(kTableSize, -1);
    large_.clear();
    runs_.clear();
    pairs_.clear();

    // 1. Bounds, ids, buckets. Neighbouring proxies mostly share a bucket (one crowd's units
    // are enabled together), so a run of one bucket is summed up in locals.
    // Everything the loop writes goes through these locals: stores through a member's pointer
    // would make the compiler read the members again on every proxy.
    uint32_t* idIndex = idIndex_.data();
    uint32_t* idStamp = idStamp_.data();
    size_t ids = idIndex_.size();
    Item* items = items_.data();
    Near* near = near_.data();
    const uint32_t stamp = stamp_;
    const float largeWide = cellSize_ * kLargeCells;
    uint32_t run = kLargeBucket, runEnd = 0, count = 0, flagsAny = 0, flagsAll = ~0u;
    int64_t runKey = 0;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0, minY = 0, maxY = 0, widest = 0;
    auto flush = [&] {
        if (run == kLargeBucket) return;
        runs_.back().end = runEnd;
        Bucket& b = buckets_[run];
        b.count += count;
        b.flagsAny |= flagsAny;
        b.flagsAll &= flagsAll;
        b.minX = std::min(b.minX, minX);
        b.maxX = std::max(b.maxX, maxX);
        b.minZ = std::min(b.minZ, minZ);
        b.maxZ = std::max(b.maxZ, maxZ);
        b.minY = std::min(b.minY, minY);
        b.maxY = std::max(b.maxY, maxY);
        b.widest = std::max(b.widest, widest);
    };
    for (size_t i = 0; i < n; ++i) {
        const ContactProxy& p = proxies[i];
        if (p.id >= ids) {
            ids = p.id + 1u;
            idIndex_.resize(ids);
            idStamp_.resize(ids, 0);
            idIndex = idIndex_.data();
            idStamp = idStamp_.data();
        }
        assert(idStamp[p.id] != stamp && "two proxies share an id");
        idIndex[p.id] = static_cast<uint32_t>(i);
        idStamp[p.id] = stamp;

        const Aabb bb = p.shape.bounds();
        const uint32_t flags = (p.isTrigger ? kTrigger : 0) | (p.hasBody ? kBody : 0) |
                               (p.shape.kind == ShapeKind::Sphere ? kSphere : 0);
        items[i] = {
            bb.min.x, bb.max.x, bb.min.z, bb.max.z, bb.min.y, bb.max.y, static_cast<uint32_t>(i) | flags,
            p.group};
        near[i] = {p.shape.center, p.shape.radius, p.id};
        const float wide = std::max(bb.max.x - bb.min.x, bb.max.z - bb.min.z);
        if (wide > largeWide) {
            // Runs hold small proxies only, so that filing them needs no test per proxy.
            large_.push_back(static_cast<uint32_t>(i));
            flush();
            run = kLargeBucket;
            continue;
        }
        const int64_t key = int64_t{p.group} * 2 + (p.hasBody ? 1 : 0);
        if (run == kLargeBucket || key != runKey) {
            flush();
            run = BucketOf(p.group, p.hasBody);
            runKey = key;
            runs_.push_back({static_cast<uint32_t>(i), 0, run});
            count = flagsAny = 0;
            flagsAll = ~0u;
            minX = minZ = minY = Mathf::Infinity;
            maxX = maxZ = maxY = widest = -Mathf::Infinity;
        }
        runEnd = static_cast<uint32_t>(i + 1);
        ++count;
        flagsAny |= flags;
        flagsAll &= flags;
        minX = std::min(minX, bb.min.x);
        maxX = std::max(maxX, bb.max.x);
        minZ = std::min(minZ, bb.min.z);
        maxZ = std::max(maxZ, bb.max.z);
        minY = std::min(minY, bb.min.y);
        maxY = std::max(maxY, bb.max.y);
        widest = std::max(widest, wide);
    }
    flush();

    // 2. The grids.
    uint32_t cellCount = 0;
    for (Bucket& b : buckets_) {
        LayOutGrid(b);
        b.cellOffset = cellCount;
        cellCount += static_cast<uint32_t>(b.nx * b.nz);
    }
    cells_.assign(cellCount + 1, 0u);
    FileItems();

    // 3. Bucket pairs, buckets with themselves, large proxies.
    for (size_t a = 0; a < buckets_.size(); ++a)
        for (size_t b = a + 1; b < buckets_.size(); ++b) {
            const Bucket &A = buckets_[a], &B = buckets_[b];
            if (!CanPair(A, B)) continue;
            if (A.minX > B.maxX || B.minX > A.maxX || A.minZ > B.maxZ || B.minZ > A.maxZ || A.minY > B.maxY ||
                B.minY > A.maxY)
                continue;
            CrossBuckets(A, B);
        }
    for (Bucket& b : buckets_)
        if (b.count > 1 && (b.mixed || b.group == 0) && (b.flagsAny & kTrigger) && (b.flagsAny & kBody))
            SelfBucket(b);
    for (size_t li = 0; li < large_.size(); ++li) {
        const Item& l = items_[large_[li]];
        for (Bucket& b : buckets_) {
            if (!((l.index | b.flagsAny) & kTrigger) || !((l.index | b.flagsAny) & kBody)) continue;
            if (!b.mixed && b.group != 0 && b.group == l.group) continue;
            if (l.minX > b.maxX || b.minX > l.maxX || l.minZ > b.maxZ || b.minZ > l.maxZ || l.minY > b.maxY ||
                b.minY > l.maxY)
                continue;
            QueryGrid(b, l);
        }
        for (size_t lj = li + 1; lj < large_.size(); ++lj) TestPair(l, items_[large_[lj]]);
    }

    // 4. Sort and compare with the previous pass.
    SortPairs();
    Diff();
    touching_.swap(pairs_);
}

// Rejects bucket pairs in which no member pair could count. flagsAny is a union over the members,
// so a pass only means that some pair might qualify.
bool ContactPass::CanPair(const Bucket& a, const Bucket& b) const {
    if (!a.mixed && !b.mixed && a.group != 0 && a.group == b.group) return false;
    uint32_t any = a.flagsAny | b.flagsAny;
    return (any & kTrigger) && (any & kBody);
}

// Picks the cell size and the number of cells. A cell is never narrower than the widest member,
// which lets the queries look just one cell back. For example, 10 members over 99.5 by 99.5 may
// have 36 cells; from size 1 the cell grows by half seven times to about 17.1, giving 6 by 6.
void ContactPass::LayOutGrid(Bucket& b) {
    float w = b.maxX - b.minX, d = b.maxZ - b.minZ;
    float cell = std::max(cellSize_, b.widest);
    // A sparse bucket (food spread over the whole arena) gets coarser cells, so that its grid
    // stays proportional to its members, not to the area they cover.
    const float maxCells = 2.0f * static_cast<float>(b.count) + 16.0f;
    while ((std::floor(w / cell) + 1) * (std::floor(d / cell) + 1) > maxCells) cell *= 1.5f;
    b.cell = cell;
    b.invCell = 1.0f / cell;
    b.originX = b.minX;
    b.originZ = b.minZ;
    b.nx = std::max(1, CellCoord(b.maxX, b.originX, b.invCell) + 1);
    b.nz = std::max(1, CellCoord(b.maxZ, b.originZ, b.invCell) + 1);
}

// One counting sort over (bucket, cell) for every small proxy.
void ContactPass::FileItems() {
    const size_t n = items_.size();
    cellOf_.resize(n);
    uint32_t* start = cells_.data();
    // The cells first, then the counts, so that the chain of increments waits on nothing else;
    // a run's grid is read into locals, which stores to the counts cannot overwrite.
    const Item* items = items_.data();
    uint32_t* cellOf = cellOf_.data();
    for (const BucketRun& r : runs_) {
        const Bucket& b = buckets_[r.bucket];
        const float originX = b.originX, originZ = b.originZ, inv = b.invCell;
        const int nx = b.nx, lastX = b.nx - 1, lastZ = b.nz - 1;
        const uint32_t offset = b.cellOffset;
        for (uint32_t i = r.begin, end = r.end; i < end; ++i) {
            int cx = std::min(CellCoord(items[i].minX, originX, inv), lastX);
            int cz = std::min(CellCoord(items[i].minZ, originZ, inv), lastZ);
            cellOf[i] = offset + static_cast<uint32_t>(cz * nx + cx);
        }
    }
    for (const BucketRun& r : runs_)
        for (uint32_t i = r.begin, end = r.end; i < end; ++i) ++start[cellOf[i]];
    // Inclusive prefix sums, then filling backwards leaves each entry at its cell's start.
    const size_t cellCount = cells_.size() - 1;
    uint32_t sum = 0;
    for (size_t c = 0; c < cellCount; ++c) {
        sum += start[c];
        start[c] = sum;
    }
    start[cellCount] = sum;
    grid_.resize(sum);
    Item* grid = grid_.data();
    for (size_t r = runs_.size(); r-- > 0;)
        for (uint32_t i = runs_[r].end, begin = runs_[r].begin; i-- > begin;)
            grid[--start[cellOf[i]]] = items[i];
    for (Bucket& b : buckets_) b.offset = start[b.cellOffset];
}

void ContactPass::CrossBuckets(const Bucket& a, const Bucket& b) {
    float minX = std::max(a.minX, b.minX), maxX = std::min(a.maxX, b.maxX);
    float minZ = std::max(a.minZ, b.minZ), maxZ = std::min(a.maxZ, b.maxZ);
    float minY = std::max(a.minY, b.minY), maxY = std::min(a.maxY, b.maxY);
    // The side expected to have fewer members in the common region queries the other's grid:
    // the few food items inside a crowd's square, not the crowd's units all over the food.
    const float common = (maxX - minX + cellSize_) * (maxZ - minZ + cellSize_);
    auto inside = [&](const Bucket& k) {
        float area = (k.maxX - k.minX + cellSize_) * (k.maxZ - k.minZ + cellSize_);
        return static_cast<float>(k.count) * std::min(1.0f, common / area);
    };
    const bool aQueries = inside(a) <= inside(b);
    const Bucket& query = aQueries ? a : b;
    const Bucket& index = aQueries ? b : a;
    // Only the querying side's cells that reach into the common region are visited: of the food
    // spread over the arena, those under a crowd's square.
    const int x0 = std::max(0, CellCoord(minX - query.cell, query.originX, query.invCell));
    const int x1 = std::min(query.nx - 1, CellCoord(maxX, query.originX, query.invCell));
    const int z0 = std::max(0, CellCoord(minZ - query.cell, query.originZ, query.invCell));
    const int z1 = std::min(query.nz - 1, CellCoord(maxZ, query.originZ, query.invCell));
    const uint32_t* start = cells_.data() + query.cellOffset;
    for (int z = z0; z <= z1; ++z) {
        const uint32_t* row = start + static_cast<uint32_t>(z * query.nx);
        for (uint32_t k = row[x0], end = row[x1 + 1]; k < end; ++k) {
            const Item& it = grid_[k];
            if (it.minX > maxX || it.maxX < minX || it.minZ > maxZ || it.maxZ < minZ || it.minY > maxY ||
                it.maxY < minY)
                continue;
            QueryGrid(index, it);
        }
    }
}

void ContactPass::QueryGrid(const Bucket& b, const Item& q) {
    int x0 = std::max(0, CellCoord(q.minX - b.cell, b.originX, b.invCell));
    int x1 = std::min(b.nx - 1, CellCoord(q.maxX, b.originX, b.invCell));
    int z0 = std::max(0, CellCoord(q.minZ - b.cell, b.originZ, b.invCell));
    int z1 = std::min(b.nz - 1, CellCoord(q.maxZ, b.originZ, b.invCell));
    if (q.maxX < b.originX || q.maxZ < b.originZ || x0 > x1 || z0 > z1) return;
    const uint32_t* start = cells_.data() + b.cellOffset;
    // Room for every candidate's key at once, trimmed to the touching ones after the rows.
    uint32_t candidates = 0;
    for (int z = z0; z <= z1; ++z) {
        const uint32_t* row = start + static_cast<uint32_t>(z * b.nx);
        candidates += row[x1 + 1] - row[x0];
    }
    if (candidates == 0) return;
    const size_t base = pairs_.size();
    pairs_.resize(base + candidates);
    uint64_t* out = pairs_.data() + base;
    // The common case, a unit against another crowd's units or a food item against a crowd,
    // needs neither flags nor groups tested per candidate.
    const bool plain = (q.index & b.flagsAll & kSphere) &&
                       ((q.index | b.flagsAll) & (kTrigger | kBody)) == (kTrigger | kBody) &&
                       (q.group == 0 || (!b.mixed && b.group != q.group));
    for (int z = z0; z <= z1; ++z) {
        const uint32_t* row = start + static_cast<uint32_t>(z * b.nx);
        out += plain ? ScanInto<true>(q, row[x0], row[x1 + 1], out)
                     : ScanInto<false>(q, row[x0], row[x1 + 1], out);
    }
    pairs_.resize(static_cast<size_t>(out - pairs_.data()));
}

void ContactPass::Scan(const Item& q, uint32_t from, uint32_t to) {
    if (from >= to) return;
    const size_t base = pairs_.size();
    pairs_.resize(base + (to - from));
    pairs_.resize(base + ScanInto<false>(q, from, to, pairs_.data() + base));
}

// The same decision as TestPair for q against grid_[from, to), without a branch per candidate:
// about half of them are apart and most of the rest touch, so branches would be guessed wrong
// often. Every candidate's key is written to out and only the touching ones are kept.
template <bool kPlain>
size_t ContactPass::ScanInto(const Item& q, uint32_t from, uint32_t to, uint64_t* out) const {
    const Item* grid = grid_.data();
    const Near* near = near_.data();
    const Near nq = near[q.index & kIndexMask];
    size_t n = 0;
    for (uint32_t k = from; k < to; ++k) {
        const Item& it = grid[k];
        const Near& ni = near[it.index & kIndexMask];
        bool meet = !Apart(it, q);
        if constexpr (!kPlain) {
            const uint32_t any = q.index | it.index;
            meet &= ((any & (kTrigger | kBody)) == (kTrigger | kBody)) &
                    !((q.group != 0) & (q.group == it.group));
        }
        if (kPlain || (q.index & it.index & kSphere)) {
            const float rr = nq.radius + ni.radius;
            meet &= (nq.center - ni.center).sqrMagnitude() < rr * rr;
        } else if (meet) {
            meet = Overlap(proxies_[q.index & kIndexMask].shape, proxies_[it.index & kIndexMask].shape);
        }
        out[n] = PairKey(nq.id, ni.id);
        n += meet ? 1 : 0;
    }
    return n;
}

void ContactPass::SelfBucket(const Bucket& b) {
    const uint32_t* start = cells_.data() + b.cellOffset;
    // Each cell against itself and the four neighbours after it: every pair is seen once.
    for (int z = 0; z < b.nz; ++z)
        for (int x = 0; x < b.nx; ++x) {
            uint32_t c = static_cast<uint32_t>(z * b.nx + x);
            for (uint32_t k = start[c]; k < start[c + 1]; ++k) {
                const Item& q = grid_[k];
                Scan(q, k + 1, start[c + 1]);
                if (x + 1 < b.nx) Scan(q, start[c + 1], start[c + 2]);
                if (z + 1 < b.nz) {
                    uint32_t up = c + static_cast<uint32_t>(b.nx);
                    uint32_t from = start[x > 0 ? up - 1 : up], to = start[x + 1 < b.nx ? up + 2 : up + 1];
                    Scan(q, from, to);
                }
            }
        }
}

void ContactPass::TestPair(const Item& a, const Item& b) {
    uint32_t any = a.index | b.index;
    if (!(any & kTrigger) || !(any & kBody)) return;
    if (a.group != 0 && a.group == b.group) return;
    const Near& na = near_[a.index & kIndexMask];
    const Near& nb = near_[b.index & kIndexMask];
    if (a.index & b.index & kSphere) {
        float rr = na.radius + nb.radius;
        if ((na.center - nb.center).sqrMagnitude() >= rr * rr) return;
    } else if (!Overlap(proxies_[a.index & kIndexMask].shape, proxies_[b.index & kIndexMask].shape)) {
        return;
    }
    pairs_.push_back(PairKey(na.id, nb.id));
}

// With many keys per id, one counting pass files the keys by lower id; each lower id has a few
// keys, put in order by insertion. A long disordered run (a zone over a crowd) ends that, and
// the comparison sort finishes the job.
bool ContactPass::SortByLowerId() {
    const size_t n = pairs_.size(), ids = idIndex_.size();
    if (ids > kIdsPerKeyForFiling * n) return false;
    idCounts_.assign(ids, 0u);
    uint32_t* start = idCounts_.data();
    for (uint64_t k : pairs_) ++start[k >> 32];
    for (uint32_t i = 0, sum = 0; i < ids; ++i) sum += std::exchange(start[i], sum);
    sortScratch_.resize(n);
    uint64_t* a = sortScratch_.data();
    for (uint64_t k : pairs_) a[start[k >> 32]++] = k;
    // Keys of different lower ids are in order already, so none moves out of its own run.
    size_t moves = 0;
    const size_t maxMoves = kInsertionMovesPerKey * n;
    for (size_t i = 1; i < n && moves <= maxMoves; ++i) {
        const uint64_t k = a[i];
        size_t j = i;
        for (; j > 0 && a[j - 1] > k; --j) a[j] = a[j - 1];
        a[j] = k;
        moves += i - j;
    }
    if (moves > maxMoves) std::sort(sortScratch_.begin(), sortScratch_.end());
    pairs_.swap(sortScratch_);
    return true;
}

// Keys hold two ids below 2^bits: packed into 2 * bits bits, they sort in a few counting passes.
void ContactPass::SortPairs() {
    const size_t n = pairs_.size();
    if (n >= kRadixSortFrom && SortByLowerId()) return;
    const unsigned bits = static_cast<unsigned>(std::bit_width(idIndex_.size()));
    const unsigned passes = (2 * bits + kMaxDigitBits - 1) / kMaxDigitBits;
    if (n < kRadixSortFrom || passes > kMaxDigitPasses) {
        std::sort(pairs_.begin(), pairs_.end());
        return;
    }
    const unsigned digit = (2 * bits + passes - 1) / passes;
    const uint32_t buckets = 1u << digit;
    const uint64_t mask = buckets - 1, low = (uint64_t{1} << bits) - 1;
    for (uint64_t& k : pairs_) k = (k >> 32) << bits | (k & low);
    uint32_t counts[kMaxDigitPasses][1u << kMaxDigitBits];
    for (unsigned p = 0; p < passes; ++p) std::fill_n(counts[p], buckets, 0u);
    for (uint64_t k : pairs_)
        for (unsigned p = 0; p < passes; ++p) ++counts[p][(k >> (p * digit)) & mask];
    sortScratch_.resize(n);
    uint64_t* from = pairs_.data();
    uint64_t* to = sortScratch_.data();
    for (unsigned p = 0; p < passes; ++p) {
        uint32_t* start = counts[p];
        for (uint32_t d = 0, sum = 0; d < buckets; ++d) sum += std::exchange(start[d], sum);
        const unsigned shift = p * digit;
        for (size_t i = 0; i < n; ++i) to[start[(from[i] >> shift) & mask]++] = from[i];
        std::swap(from, to);
    }
    for (size_t i = 0; i < n; ++i) pairs_[i] = (from[i] >> bits) << 32 | (from[i] & low);
}

// Walks both sorted key lists in step. With (1,2) and (1,5) before and (1,5) and (2,3) now, (1,2)
// ended, (2,3) began and (1,5) is in neither list.
void ContactPass::Diff() {
    began_.clear();
    ended_.clear();
    auto pairOf = [&](uint64_t key) {
        uint32_t lo = static_cast<uint32_t>(key >> 32), hi = static_cast<uint32_t>(key);
        return ContactPair{idIndex_[lo], idIndex_[hi]};
    };
    // Must be asked before pairOf for an old key: idIndex_ still holds an index from an earlier
    // Run for an id that is absent now.
    auto present = [&](uint64_t key) {
        uint32_t lo = static_cast<uint32_t>(key >> 32), hi = static_cast<uint32_t>(key);
        return lo < idStamp_.size() && hi < idStamp_.size() && idStamp_[lo] == stamp_ &&
               idStamp_[hi] == stamp_;
    };
    size_t i = 0, j = 0;
    const size_t np = touching_.size(), nc = pairs_.size();
    while (i < np || j < nc) {
        if (j == nc || (i < np && touching_[i] < pairs_[j])) {
            if (present(touching_[i])) ended_.push_back(pairOf(touching_[i]));
            ++i;
        } else if (i == np || pairs_[j] < touching_[i]) {
            began_.push_back(pairOf(pairs_[j]));
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
}

}  // namespace eng
