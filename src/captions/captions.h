#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kv2ed {

// The texts of one module in the active language. `Id` is an enum whose values are their fixed indices, from 1.
template <class Id>
class Captions {
 public:
  explicit Captions(std::vector<std::string> texts) : texts_(std::move(texts)) {}

  const std::string& operator[](Id id) const { return Step(id, 1); }

  // Step n, from 1, of a scale whose texts follow each other from `first` on.
  const std::string& Step(Id first, int n) const { return texts_.at(static_cast<int>(first) + n - 2); }

  std::size_t size() const { return texts_.size(); }

 private:
  std::vector<std::string> texts_;
};

}  // namespace kv2ed
