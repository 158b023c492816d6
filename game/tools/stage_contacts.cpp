/*
 * Keeps a process-wide table from contact names to the station that counts them. A station claims
 * a name, and report and work look it up later; an entry whose owner is gone counts as no claim,
 * so stations need not remove theirs.
 */
#include "game/tools/stage_contacts.h"

#include <stdexcept>

#include "engine/core/class_wide_state.h"

namespace sg {

SG_CLASS_WIDE_STATE(StageContacts) { StageContacts::reset(); }

std::map<std::string, StageContacts::Claim, std::less<>>& StageContacts::claims() {
  static std::map<std::string, Claim, std::less<>> all;
  return all;
}

void StageContacts::claim(std::string_view contact, Component& owner, Report report, Work work) {
  // Replaces an earlier entry of the same name whole, including its work.
  claims().insert_or_assign(std::string(contact), Claim{Ref<Component>(&owner), std::move(report), std::move(work)});
}

const StageContacts::Work* StageContacts::work(std::string_view contact) {
  auto it = claims().find(contact);
  if (it == claims().end() || !it->second.owner || !it->second.work.items) return nullptr;
  // Points into the table, so a later claim of this name changes what the caller sees, and reset
  // leaves the pointer dangling.
  return &it->second.work;
}

void StageContacts::report(std::string_view contact) {
  auto it = claims().find(contact);
  if (it == claims().end() || !it->second.owner)
    throw std::logic_error("\"" + std::string(contact) + "\" finished an item but no running station counts its items");
  // A copy: the report may end the stage and, through it, what holds this claim.
  Report report = it->second.report;
  report();
}

}  // namespace sg
