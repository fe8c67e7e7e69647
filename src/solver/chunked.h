// A growing array in fixed blocks: growing never copies what it holds, so
// the memory it takes is what it holds (to one block), never twice that for
// a moment, and elements stay where they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace guyworld::solver {

template <typename T, int BLOCK_BITS = 14>
class Chunked {
 public:
  static constexpr std::size_t BLOCK = std::size_t{1} << BLOCK_BITS;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return blocks_[i >> BLOCK_BITS][i & (BLOCK - 1)]; }
  const T& operator[](std::size_t i) const { return blocks_[i >> BLOCK_BITS][i & (BLOCK - 1)]; }
  T& back() { return (*this)[size_ - 1]; }

  void push_back(const T& value) {
    if ((size_ & (BLOCK - 1)) == 0 && (size_ >> BLOCK_BITS) == blocks_.size())
      blocks_.push_back(std::unique_ptr<T[]>(new T[BLOCK]));
    (*this)[size_++] = value;
  }
  void pop_back() { --size_; }
  void clear() {
    blocks_.clear();
    size_ = 0;
  }
  // Bytes held: the blocks and the list of them.
  std::size_t bytes() const {
    return blocks_.size() * (BLOCK * sizeof(T) + sizeof(std::unique_ptr<T[]>));
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace guyworld::solver

namespace guyworld::solver {

// A binary heap over a Chunked array: the entry that `Before` puts first on
// top.
template <typename T, typename Before>
class ChunkedHeap {
 public:
  explicit ChunkedHeap(Before before = {}) : before_(before) {}
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  const T& top() const { return items_[0]; }
  std::size_t bytes() const { return items_.bytes(); }
  // The most that one push may add to bytes().
  static constexpr std::size_t mostGrowth() { return Chunked<T>::BLOCK * sizeof(T); }
  void clear() { items_.clear(); }

  void push(const T& item) {
    std::size_t at = items_.size();
    items_.push_back(item);
    while (at > 0) {
      const std::size_t up = (at - 1) / 2;
      if (!before_(item, items_[up])) break;
      items_[at] = items_[up];
      at = up;
    }
    items_[at] = item;
  }
  void pop() {
    const T last = items_.back();
    items_.pop_back();
    const std::size_t count = items_.size();
    if (count == 0) return;
    std::size_t at = 0;
    for (;;) {
      std::size_t child = 2 * at + 1;
      if (child >= count) break;
      if (child + 1 < count && before_(items_[child + 1], items_[child])) ++child;
      if (!before_(items_[child], last)) break;
      items_[at] = items_[child];
      at = child;
    }
    items_[at] = last;
  }

 private:
  Chunked<T> items_;
  Before before_;
};

}  // namespace guyworld::solver
