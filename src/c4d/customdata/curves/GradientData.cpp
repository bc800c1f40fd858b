// The stored form of a gradient, and everything that edits it.

#include "c4d/customdata/curves/GradientData.h"

#include <limits>

#include "c4d/file/HyperFile.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

// The values must stay consecutive and kKnotId last: Address adds an offset to kColor and accepts
// nothing beyond kBias, which keeps knot ids out of reach of parameters.
enum KnotEntry : int32_t { kColor = 1000, kIntensity, kPosition, kBias, kKnotId };

// Inclusive: a file of this very version still has its alpha knots converted.
constexpr int32_t kLastLegacyVersion = 11004;

constexpr int32_t kWholeGradientParameter = 0;
// A knot parameter is 10000 + 100 × the knot's id + the entry's offset, and the alpha gradient
// adds 1000000000 to that. So 10302 is the position of knot 3, and 1000010302 the same in the
// alpha gradient.
constexpr int32_t kFirstKnotParameter = 10000;
constexpr int32_t kParametersPerKnot = 100;
constexpr int32_t kFirstAlphaParameter = 1000000000;

double Average(const C4DVector& color) {
    return (color.x + color.y + color.z) / 3;
}

// Stays at the largest number instead of overflowing, at the price of repeated ids.
int32_t IdAfter(int32_t id) {
    return id < std::numeric_limits<int32_t>::max() ? id + 1 : id;
}

/// A parameter id, taken apart.
struct Address {
    explicit Address(const DescriptionId& path) : id(path.LevelAt(0).id) {
        inAlpha = id >= kFirstAlphaParameter;
        if (inAlpha) id -= kFirstAlphaParameter;
    }

    int32_t KnotId() const { return (id - kFirstKnotParameter) / kParametersPerKnot; }
    // No need to subtract 10000 first, as it is a multiple of 100: 10302 gives 1000 + 2, which is
    // kPosition.
    int32_t Entry() const { return kColor + id % kParametersPerKnot; }
    bool IsKnotEntry() const { return id >= kFirstKnotParameter && Entry() <= kBias; }

    int32_t id;
    bool inAlpha;
};

}  // namespace

GradientData::GradientData() {
    // Creates the empty list that InsertKnot needs; without one it returns -1 and adds nothing.
    FlushKnots();
    data_.SetInt32(kInterpolation, kSmoothKnot);
}

// The file holds the gradient's own container, a flag, the alpha container if the flag is set, and
// from level 2 on whether this gradient is itself an alpha. At level 0 nothing is read.
bool GradientData::Read(HyperFile& file, int32_t level) {
    if (level <= 0) return true;
    legacy_ = file.GetFileVersion() <= kLastLegacyVersion;
    file.ReadContainerValue(data_, true);
    AssignKnotIds(false);
    if (file.Next<bool>()) {
        GradientData& alpha = EnsureAlphaGradient();
        file.ReadContainerValue(alpha.data_, true);
        // Must come before AssignKnotIds, which converts only a gradient that is marked as alpha.
        alpha.isAlpha_ = true;
        alpha.AssignKnotIds(legacy_);
    }
    // Comes after EnsureAlphaGradient, which clears isAlpha_.
    if (level >= 2) file.ReadValue(isAlpha_);
    return true;
}

bool GradientData::CopyTo(GradientData& destination, TransArray* /*links*/) const {
    // Without this, the reset below would destroy the source's own alpha gradient.
    if (&destination == this) return true;
    destination.data_ = data_;
    destination.alpha_.reset();
    if (alpha_) {
        GradientData& alpha = destination.EnsureAlphaGradient();
        alpha.data_ = alpha_->data_;
        alpha.isAlpha_ = alpha_->isAlpha_;
    }
    // Set last because EnsureAlphaGradient has cleared it.
    destination.isAlpha_ = isAlpha_;
    destination.legacy_ = legacy_;
    return true;
}

bool GradientData::operator==(const GradientData& other) const {
    if (data_ != other.data_ || isAlpha_ != other.isAlpha_) return false;
    // Of two alpha gradients only the data counts. If either is missing, the pointers are
    // compared, which are equal only when both are null.
    return alpha_ && other.alpha_ ? alpha_->data_ == other.alpha_->data_ : alpha_ == other.alpha_;
}

// The alpha mode is not in the container but follows from alpha_ and isAlpha_, with a separate
// alpha gradient taking precedence.
TaggedValue GradientData::GetData(int32_t id) const {
    if (id != kAlphaMode) return data_.FindValue(id);
    return TaggedValue::FromInt32(alpha_ ? kSeparateAlpha : isAlpha_ ? kIsAlpha : kNoAlpha);
}

// Switching to a separate alpha keeps one that exists, while the other two modes delete it. An
// unknown mode changes nothing.
void GradientData::SetData(int32_t id, const TaggedValue& value) {
    if (id != kAlphaMode) {
        data_.SetValue(id, value);
    } else if (const int32_t mode = value.GetInt32(); mode == kSeparateAlpha) {
        EnsureAlphaGradient().isAlpha_ = true;
    } else if (mode == kNoAlpha || mode == kIsAlpha) {
        alpha_.reset();
        isAlpha_ = mode == kIsAlpha;
    }
}

void GradientData::FlushKnots() {
    data_.SetContainer(kKnots, {});
}

int32_t GradientData::KnotCount() const {
    const IdValueContainer* knots = data_.GetContainer(kKnots);
    return knots ? knots->Count() : 0;
}

// Null if there is no list, no value at the index or no container in it. Callers pass on the -1 of
// FindKnot unchecked and count on null for it.
IdValueContainer* GradientData::KnotAt(int32_t index) {
    IdValueContainer* knots = data_.GetContainer(kKnots);
    TaggedValue* value = knots ? knots->ValueAt(index) : nullptr;
    return value ? value->GetContainer() : nullptr;
}

const IdValueContainer* GradientData::KnotAt(int32_t index) const {
    return const_cast<GradientData*>(this)->KnotAt(index);
}

int32_t GradientData::FindKnot(int32_t id) const {
    for (int32_t i = 0; i < KnotCount(); ++i) {
        if (KnotAt(i) && KnotAt(i)->GetInt32(kKnotId) == id) return i;
    }
    return -1;
}

// Appends without sorting and returns the new index. The id in `knot` is ignored in favour of a
// fresh one. An alpha gradient stores white and folds the colour into the intensity: (0.2, 0.4,
// 0.6) at brightness 0.5 gives 0.4 × 0.5 = 0.2.
int32_t GradientData::InsertKnot(const GradientKnot& knot) {
    IdValueContainer* knots = data_.GetContainer(kKnots);
    if (!knots) return -1;
    const int32_t id = NextKnotId();
    knots->AppendContainer(0, {}).SetAll({
        {kColor, isAlpha_ ? kOneVector : knot.color},
        {kIntensity, isAlpha_ ? Average(knot.color) * knot.brightness : knot.brightness},
        {kPosition, knot.position},
        {kBias, knot.bias},
        {kKnotId, id},
    });
    return knots->Count() - 1;
}

GradientKnot GradientData::GetKnot(int32_t index) const {
    const IdValueContainer* knot = KnotAt(index);
    if (!knot) return {};
    return {isAlpha_ ? kOneVector : knot->GetVector(kColor), knot->GetFloat(kIntensity),
            knot->GetFloat(kPosition), knot->GetFloat(kBias), knot->GetInt32(kKnotId)};
}

// Keeps the stored id. GetKnot reports white for an alpha gradient, so a knot that is read and
// written back multiplies by 1 and keeps its intensity.
void GradientData::SetKnot(int32_t index, const GradientKnot& knot) {
    IdValueContainer* stored = KnotAt(index);
    if (!stored) return;
    stored->SetAll({
        {kColor, isAlpha_ ? kOneVector : knot.color},
        {kIntensity, isAlpha_ ? knot.color.x * knot.brightness : knot.brightness},
        {kPosition, knot.position},
        {kBias, knot.bias},
    });
}

bool GradientData::RemoveKnot(int32_t index) {
    IdValueContainer* knots = data_.GetContainer(kKnots);
    return knots && knots->RemoveIndex(index);
}

// Starts from 0, so the first id is 1 and 0 remains the mark of a knot without an id.
int32_t GradientData::NextKnotId() const {
    int32_t largest = 0;
    for (int32_t i = 0, count = KnotCount(); i < count; ++i) {
        largest = std::max(largest, GetKnot(i).id);
    }
    return IdAfter(largest);
}

// Fills in missing ids and leaves the others alone: 0, 5, 0 becomes 6, 5, 7.
void GradientData::AssignKnotIds(bool convertAlpha) {
    int32_t nextId = NextKnotId();
    for (int32_t i = 0, count = KnotCount(); i < count; ++i) {
        IdValueContainer* knot = KnotAt(i);
        if (!knot) continue;
        if (knot->GetInt32(kKnotId) == 0) {
            knot->SetInt32(kKnotId, nextId);
            nextId = IdAfter(nextId);
        }
        // Old alpha gradients keep part of their value in the colour.
        if (convertAlpha && isAlpha_) {
            knot->SetFloat(kIntensity, knot->GetFloat(kIntensity) * knot->GetVector(kColor).x);
            knot->SetVector(kColor, kOneVector);
        }
    }
}

// Mirrors positions and biases, so a knot at 0.25 with bias 0.3 moves to 0.75 with bias 0.7. Fewer
// than two knots are left as they are.
void GradientData::Invert() {
    if (KnotCount() < 2) return;
    InitRender();
    for (GradientKnot& knot : renderKnots_) {
        knot.position = 1 - knot.position;
        knot.bias = 1 - knot.bias;
    }
    if (!renderKnots_.empty()) renderKnots_.back().bias = renderKnots_.front().bias;
    // SetKnot takes an index, so this relies on render knots carrying their place in the list as
    // their id.
    for (const GradientKnot& knot : renderKnots_) SetKnot(knot.id, knot);
    FreeRender();
}

// Squeezes the ramp into the first half and appends a copy for the second. A knot at 1 ends up at
// 0.49999, with its copy at 0.99999.
void GradientData::DoubleKnots() {
    // Just short of a half, so that the end of the first ramp sorts before the start of the second.
    constexpr double kSqueeze = 0.49999;
    // The count is taken once, since InsertKnot lengthens the list and the loop would otherwise go
    // on to double the copies.
    for (int32_t i = 0, count = KnotCount(); i < count; ++i) {
        if (!KnotAt(i)) continue;
        GradientKnot knot = GetKnot(i);
        knot.position *= kSqueeze;
        KnotAt(i)->SetFloat(kPosition, knot.position);
        knot.position += 0.5;
        InsertKnot(knot);
    }
}

// A gradient with a separate alpha is not itself an alpha, so the flag is cleared here; a caller
// that wants it set must do so afterwards. An existing alpha gradient keeps its knots.
GradientData& GradientData::EnsureAlphaGradient() {
    isAlpha_ = false;
    if (!alpha_) alpha_ = std::make_unique<GradientData>();
    return *alpha_;
}

void GradientData::ConvertToAlpha() {
    for (int32_t i = 0; i < KnotCount(); ++i) {
        IdValueContainer* knot = KnotAt(i);
        if (!knot) continue;
        // Needs the old colour, so it must run before the colour turns white. A second conversion
        // multiplies by 1 and changes nothing.
        knot->SetFloat(kIntensity, Average(knot->GetVector(kColor)) * knot->GetFloat(kIntensity));
        knot->SetVector(kColor, kOneVector);
    }
    isAlpha_ = true;
}

bool GradientData::GetParameter(const DescriptionId& path, TaggedValue& value) const {
    if (path.LevelAt(0).id == kWholeGradientParameter) {
        value = TaggedValue::FromCustomData(*this);
        return true;
    }
    const Address address(path);
    // An address in the alpha range fails if there is no alpha gradient; neither accessor creates
    // one.
    const GradientData* ramp = address.inAlpha ? alpha_.get() : this;
    if (!ramp) return false;
    // Address has taken off the alpha offset, so this serves both gradients.
    if (address.id == kInterpolation) {
        value = ramp->GetData(kInterpolation);
        return true;
    }

    if (!address.IsKnotEntry()) return false;
    const IdValueContainer* knot = ramp->KnotAt(ramp->FindKnot(address.KnotId()));
    if (!knot) return false;
    if (address.Entry() == kColor) {
        // The second level of the path selects the component of the colour.
        FetchComponent(knot->GetVector(kColor), path.LevelAt(1).id, value);
    } else {
        value = TaggedValue::FromFloat(knot->GetFloat(address.Entry()));
    }
    return true;
}

bool GradientData::SetParameter(const DescriptionId& path, const TaggedValue& value) {
    if (path.LevelAt(0).id == kWholeGradientParameter) {
        // A value that holds no gradient is refused and leaves this one unchanged.
        const auto* source = value.GetPayload<GradientData>();
        return source && source->CopyTo(*this, nullptr);
    }
    const Address address(path);
    GradientData* ramp = address.inAlpha ? alpha_.get() : this;
    if (!ramp) return false;
    if (address.id == kInterpolation) {
        ramp->SetData(kInterpolation, value);
        return true;
    }

    if (!address.IsKnotEntry()) return false;
    IdValueContainer* knot = ramp->KnotAt(ramp->FindKnot(address.KnotId()));
    if (!knot) return false;
    if (address.Entry() == kColor) {
        C4DVector color = knot->GetVector(kColor);
        // Levels the colour to grey first, so that the components not being set start out equal.
        if (ramp->isAlpha_) color = kOneVector * Average(color);
        // The colour goes back into the knot only if StoreComponent accepts the component, yet the
        // method returns true either way.
        if (StoreComponent(color, path.LevelAt(1).id, value)) knot->SetVector(kColor, color);
    } else {
        knot->SetFloat(address.Entry(), value.GetFloat());
    }
    return true;
}

}  // namespace c4d
