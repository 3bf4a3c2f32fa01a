// The class-level list of one kind of cave inhabitant. The list owns its
// objects, keeps them in creation order (new ones go at the end) and lets a
// pass change it while the pass runs:
//
// - A pass steps to the next object before it handles the current one. So
//   an object appended during the pass is handled in that pass, unless it
//   was appended while the list's last object was being handled.
// - An object removed during a pass, by the pass itself or by a pass nested
//   inside it, is not handled after its removal; every other object is
//   handled once.
// - An object removed during a pass lives on until the outermost pass ends,
//   so the code handling it may finish what it was doing.
//
// The list comes into being with its first object and is never destroyed,
// only emptied; a kind whose list does not exist yet does nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#if defined(QUARMOTH_SANITIZE)
#include <sanitizer/asan_interface.h>
#endif

template <typename T>
class TObjectList {
  // Gives an object taken out of the list back to the list's storage.
  struct TRecycle {
    TObjectList* list;
    void operator()(T* object) const { list->Spare(object); }
  };

 public:
  // An object taken out of the list, in the caller's hands until dropped.
  using TTaken = std::unique_ptr<T, TRecycle>;

  TObjectList() = default;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;
  // The free places are whole objects again for their destruction.
  ~TObjectList() {
    for (auto& block : blocks_) Unpoison(block.get(), BLOCK_OBJECTS);
  }

  // Appends a new object with every field at its start value.
  T& Add() {
    exists_ = true;
    T* object = Fresh();
    slots_.push_back(object);
    ++count_;
    return *object;
  }

  // Takes the object out of the list; nothing when it is not in it.
  void Remove(const T* object) {
    TTaken taken = Take(object);
    if (taken && walks_ > 0) departed_.push_back(taken.release());
  }

  // Takes the object out of the list and hands it to the caller; none when
  // it is not in it.
  TTaken Take(const T* object) {
    if (!object) return TTaken(nullptr, TRecycle{this});
    auto slot = std::find(slots_.begin(), slots_.end(), object);
    if (slot == slots_.end()) return TTaken(nullptr, TRecycle{this});
    TTaken taken(*slot, TRecycle{this});
    --count_;
    // During a pass the emptied slot stays, so that positions hold.
    if (walks_ == 0) {
      slots_.erase(slot);
    } else {
      *slot = nullptr;
      ++holes_;
    }
    return taken;
  }

  // Removes every object.
  void Clear() {
    for (T*& slot : slots_) {
      if (slot) {
        if (walks_ > 0) {
          departed_.push_back(slot);
        } else {
          Spare(slot);
        }
      }
      slot = nullptr;
    }
    if (walks_ == 0) {
      slots_.clear();
    } else {
      holes_ = slots_.size();
    }
    count_ = 0;
  }

  // The last object in list order; none in an empty list.
  T* Last() const {
    for (size_t at = slots_.size(); at-- > 0;)
      if (slots_[at]) return slots_[at];
    return nullptr;
  }

  bool Exists() const { return exists_; }
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }

  // One pass over the list under the rules above: visit(T&) for each object.
  template <typename F>
  void Walk(F&& visit) {
    THold hold(*this);
    WalkOn([](const T&) { return true; }, visit);
  }

  // The rest of a pass that the caller holds the list for, under the same
  // rules, from the first object for which from(object) holds.
  template <typename P, typename F>
  void WalkOn(P&& from, F&& visit) {
    size_t at = NextLive(0);
    while (at < slots_.size() && !from(*slots_[at])) at = NextLive(at + 1);
    while (at < slots_.size()) {
      const size_t next = NextLive(at + 1);
      const bool last = next >= slots_.size();
      visit(*slots_[at]);
      if (last) break;
      at = NextLive(next);
    }
  }

  // Whether pred(object) holds for some object: a plain loop over the slots
  // for searches made many times a tick.
  template <typename P>
  bool AnyOf(P&& pred) const {
    for (const T* slot : slots_)
      if (slot && pred(*slot)) return true;
    return false;
  }

  // The objects in list order, for reading (drawing, searches, tests).
  class TIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    TIterator(const TObjectList* list, size_t at) : list_(list), at_(list->NextLive(at)) {}
    T& operator*() const { return *list_->slots_[at_]; }
    T* operator->() const { return list_->slots_[at_]; }
    TIterator& operator++() {
      at_ = list_->NextLive(at_ + 1);
      return *this;
    }
    TIterator operator++(int) {
      TIterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const TIterator& other) const { return at_ == other.at_; }

   private:
    const TObjectList* list_;
    size_t at_;
  };
  TIterator begin() const { return TIterator(this, 0); }
  TIterator end() const { return TIterator(this, slots_.size()); }

  // While a hold lasts the list keeps the positions of its objects and the
  // objects removed from it; a pass holds the list.
  class THold {
   public:
    explicit THold(TObjectList& list) : list_(list) { ++list_.walks_; }
    ~THold() {
      if (--list_.walks_ == 0) list_.Settle();
    }
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

   private:
    TObjectList& list_;
  };

 private:
  // Objects live in blocks, and the place of one that has gone is used
  // again, so that a kind's objects lie together in memory and keep their
  // addresses for as long as they live.
  static constexpr size_t BLOCK_OBJECTS = 256;

  T* Fresh() {
    if (!spare_.empty()) {
      T* object = spare_.back();
      spare_.pop_back();
      Unpoison(object, 1);
      *object = T{};
      return object;
    }
    if (blocks_.empty() || usedInBlock_ == BLOCK_OBJECTS) {
      blocks_.push_back(std::make_unique<T[]>(BLOCK_OBJECTS));
      usedInBlock_ = 0;
    }
    return &blocks_.back()[usedInBlock_++];
  }

  // A free place is poisoned in the sanitizer build until it is used again,
  // so that a use of an object after its removal is reported, not hidden
  // by the next object put there.
  void Spare(T* object) {
    spare_.push_back(object);
#if defined(QUARMOTH_SANITIZE)
    ASAN_POISON_MEMORY_REGION(object, sizeof(T));
#endif
  }
  static void Unpoison(T* objects, size_t count) {
#if defined(QUARMOTH_SANITIZE)
    ASAN_UNPOISON_MEMORY_REGION(objects, count * sizeof(T));
#else
    (void)objects, (void)count;
#endif
  }

  size_t NextLive(size_t at) const {
    if (holes_ == 0) return at;  // no emptied slot: every position is live
    while (at < slots_.size() && !slots_[at]) ++at;
    return at;
  }
  // After the last pass: emptied slots go, and the departed objects' places
  // become free.
  void Settle() {
    if (holes_ == 0 && departed_.empty()) return;
    slots_.erase(std::remove(slots_.begin(), slots_.end(), nullptr), slots_.end());
    for (T* object : departed_) Spare(object);
    departed_.clear();
    holes_ = 0;
  }

  std::vector<T*> slots_;     // none where an object left during a pass
  std::vector<T*> departed_;  // removed during a pass, kept until it ends
  std::vector<T*> spare_;     // places free for new objects
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t usedInBlock_ = 0;
  size_t count_ = 0;
  size_t holes_ = 0;  // emptied slots waiting for the end of the pass
  int walks_ = 0;
  bool exists_ = false;
};
