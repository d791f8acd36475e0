/*
 * Offers a component-wise absolute value and random-order iteration over a vector that leaves the
 * source untouched. Shuffle checks its pointers and builds a view; begin() copies the elements
 * into a buffer, and each step draws one more from it. The view keeps only a pointer to the
 * source, so the vector must outlive it.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/math/random.h"
#include "engine/math/vec.h"

namespace tt {

struct Vec3Extension {
  static Vec3 Abs(Vec3 v) { return Vec3{v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y, v.z < 0 ? -v.z : v.z}; }
};

// A lazily shuffled view of a sequence. Each enumeration copies the source
// when it starts and draws afresh from the generator, so two enumerations
// give two orders.
template <class T>
class ShuffledSequence {
 public:
  ShuffledSequence(const std::vector<T>* source, std::shared_ptr<Rng> rng) : source_(source), rng_(std::move(rng)) {}

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const std::vector<T>& source, Rng* rng) : buffer_(std::make_shared<std::vector<T>>(source)), rng_(rng) {
      Draw();
    }
    const T& operator*() const { return current_; }
    iterator& operator++() {
      ++i_;
      Draw();
      return *this;
    }
    void operator++(int) { ++*this; }
    // Compares only whether both are finished, which is enough for a loop against end() but does
    // not tell two positions apart.
    bool operator==(const iterator& o) const { return Done() == o.Done(); }

   private:
    bool Done() const { return !buffer_ || i_ >= buffer_->size(); }
    void Draw() {
      if (Done()) return;
      auto& b = *buffer_;
      // Draws from the entries not yet handed out, i_ up to the end, then moves entry i_ into the
      // gap. With A B C D, i_ = 0 and j = 2, C is returned and the buffer becomes A B A D, leaving
      // B A D for the next draws.
      size_t j = static_cast<size_t>(rng_->Next(static_cast<int>(i_), static_cast<int>(b.size())));
      current_ = b[j];
      b[j] = b[i_];
    }
    std::shared_ptr<std::vector<T>> buffer_;
    Rng* rng_ = nullptr;
    size_t i_ = 0;
    T current_{};
  };

  iterator begin() const { return iterator(*source_, rng_.get()); }
  iterator end() const { return iterator(); }

  std::vector<T> ToList() const {
    std::vector<T> out;
    for (const T& v : *this) out.push_back(v);
    return out;
  }

 private:
  const std::vector<T>* source_;
  std::shared_ptr<Rng> rng_;
};

struct EnumerableExtensions {
  // Uses a new generator seeded from the clock.
  template <class T>
  static ShuffledSequence<T> Shuffle(const std::vector<T>* source) {
    if (source == nullptr) throw std::invalid_argument("source");
    return ShuffledSequence<T>(source, std::make_shared<Rng>(Rng::FromClock()));
  }
  // Draws from `rng`, which must outlive the enumerations.
  template <class T>
  static ShuffledSequence<T> Shuffle(const std::vector<T>* source, Rng* rng) {
    if (source == nullptr) throw std::invalid_argument("source");
    if (rng == nullptr) throw std::invalid_argument("rng");
    // The empty deleter lets the view hold the caller's generator without ever freeing it.
    return ShuffledSequence<T>(source, std::shared_ptr<Rng>(rng, [](Rng*) {}));
  }
};

}  // namespace tt
