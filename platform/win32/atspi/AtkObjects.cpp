// The bridge's side: one ATK object per window of the snapshot, answering ATK (and so the AT-SPI
// bridge) from the copy it holds, and the application object at the root. Everything here runs
// on the bridge's thread; what an assistive technology asks the program to do goes to the
// program's thread through runOnProgramThread, and comes back as the WinEvents it raises.
#include <atk/atk.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Snapshot.h"

namespace win32::atspi {

namespace a11y = win32::accessibility;

namespace {

// ---- The objects ------------------------------------------------------------------------------

struct WindowObject {
  // GObject casts an instance pointer straight to its parent type, so the AtkObject has to stay
  // the first member; the reinterpret_casts in NodeOf and ApplySnapshot depend on the same layout.
  AtkObject parent;
  HWND hwnd;
  // Points into Table::now, so it holds only until the next ApplySnapshot, which aims it at the
  // new node, or at null once the window is gone. An assistive technology may keep its reference
  // past that point, which is why the functions that read it test for null first.
  Node* node;  // owned by the object table below
};

// Adds nothing to AtkObjectClass, but GObject needs a class structure whose size can be given at
// registration.
struct WindowObjectClass {
  AtkObjectClass parent;
};

// The state of the bridge's thread. It has no lock, so it may be touched from that thread alone.
// For each window in `objects` the table holds the reference that g_object_new returned, and
// ApplySnapshot drops it when the window leaves the snapshot.
struct Table {
  Snapshot now;
  std::map<HWND, AtkObject*> objects;
  AtkObject* root = nullptr;
};

// Allocated once and never freed, because the bridge's thread is detached and may still be
// answering while the program's static objects are being destroyed.
Table& TheTable() {
  static auto* table = new Table;
  return *table;
}

// The result is borrowed: a caller that hands it on as an owned reference, as RefChild does, must
// add one. Null means the window is unknown or already dropped.
AtkObject* ObjectOf(HWND hwnd) {
  auto it = TheTable().objects.find(hwnd);
  return it == TheTable().objects.end() ? nullptr : it->second;
}

// Takes a gpointer so that the AtkComponent, AtkValue, AtkText and AtkAction pointers of the
// interface functions can be passed as they are; they all address the same instance. It must not
// be given the root, which is a plain AtkObject without a node field.
const Node* NodeOf(gpointer obj) {
  const Node* node = reinterpret_cast<WindowObject*>(obj)->node;
  return node;
}

// Roles without a case, a plain window's for instance, come out as ATK_ROLE_UNKNOWN, while GetRole
// keeps ATK_ROLE_INVALID for objects whose window is gone.
AtkRole RoleOf(const a11y::Accessible& a) {
  switch (a.role) {
    case a11y::kRoleDialog: return ATK_ROLE_DIALOG;
    case a11y::kRolePushButton: return ATK_ROLE_PUSH_BUTTON;
    case a11y::kRoleCheckButton: return ATK_ROLE_CHECK_BOX;
    case a11y::kRoleRadioButton: return ATK_ROLE_RADIO_BUTTON;
    case a11y::kRoleGrouping: return ATK_ROLE_GROUPING;
    case a11y::kRoleStaticText: return ATK_ROLE_LABEL;
    case a11y::kRoleText: return ATK_ROLE_ENTRY;
    case a11y::kRoleSlider: return ATK_ROLE_SLIDER;
    case a11y::kRoleProgressBar: return ATK_ROLE_PROGRESS_BAR;
    case a11y::kRoleTitleBar: return ATK_ROLE_PANEL;
    default: return ATK_ROLE_UNKNOWN;
  }
}

// The text a Text interface reads: an edit's contents, a label's or a button's text.
const std::string& TextOf(const Node& n) { return n.info.role == a11y::kRoleText ? n.info.value : n.info.name; }

// The string belongs to the node and is not copied, so the pointer lasts only as long as the
// current snapshot.
const gchar* GetName(AtkObject* obj) {
  const Node* n = NodeOf(obj);
  return n ? n->info.name.c_str() : "";
}

AtkRole GetRole(AtkObject* obj) {
  const Node* n = NodeOf(obj);
  return n ? RoleOf(n->info) : ATK_ROLE_INVALID;
}

gint GetNChildren(AtkObject* obj) {
  const Node* n = NodeOf(obj);
  return n ? static_cast<gint>(n->children.size()) : 0;
}

// ATK's ref_child gives the caller a reference of its own, hence the g_object_ref. A child listed
// by the node but without an object yields null, just like an index out of range.
AtkObject* RefChild(AtkObject* obj, gint i) {
  const Node* n = NodeOf(obj);
  if (!n || i < 0 || static_cast<size_t>(i) >= n->children.size()) return nullptr;
  AtkObject* child = ObjectOf(n->children[static_cast<size_t>(i)]);
  return child ? static_cast<AtkObject*>(g_object_ref(child)) : nullptr;
}

// Unlike RefChild, this returns a borrowed pointer, as ATK's get_parent expects. A window without
// a parent in the snapshot hangs under the application object.
AtkObject* GetParent(AtkObject* obj) {
  const Node* n = NodeOf(obj);
  if (!n) return nullptr;
  return n->parent ? ObjectOf(n->parent) : TheTable().root;
}

// Searches the same list that RefChild or RootRefChild indexes, so the index found here leads back
// to this object. ApplySnapshot also uses it for the position it sends with children-changed::add.
gint GetIndexInParent(AtkObject* obj) {
  const Node* n = NodeOf(obj);
  if (!n) return -1;
  const std::vector<HWND>* siblings = &TheTable().now.topLevels;
  if (n->parent) {
    auto it = TheTable().now.nodes.find(n->parent);
    if (it == TheTable().now.nodes.end()) return -1;
    siblings = &it->second.children;
  }
  for (size_t i = 0; i < siblings->size(); ++i)
    if ((*siblings)[i] == n->hwnd) return static_cast<gint>(i);
  return -1;
}

// Builds a new set on each call, and the caller owns it. A window that is gone reports DEFUNCT and
// nothing else.
AtkStateSet* RefStateSet(AtkObject* obj) {
  AtkStateSet* set = atk_state_set_new();
  const Node* n = NodeOf(obj);
  if (!n) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  const long s = n->info.state;
  // The model stores the negative, ATK the positive: a clear unavailable bit gives both ENABLED
  // and SENSITIVE, and a clear invisible bit gives both VISIBLE and SHOWING. The NotifyState calls
  // in ApplySnapshot that pass false for whenSet follow the same inversion.
  if (!(s & a11y::kStateUnavailable)) {
    atk_state_set_add_state(set, ATK_STATE_ENABLED);
    atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
  }
  if (!(s & a11y::kStateInvisible)) {
    atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    atk_state_set_add_state(set, ATK_STATE_SHOWING);
  }
  if (s & a11y::kStateFocusable) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
  if (s & a11y::kStateFocused) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  if (s & a11y::kStatePressed) atk_state_set_add_state(set, ATK_STATE_PRESSED);
  if (s & a11y::kStateChecked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
  if (n->info.role == a11y::kRoleText && !(s & a11y::kStateReadOnly)) {
    atk_state_set_add_state(set, ATK_STATE_EDITABLE);
    atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
  }
  if (s & a11y::kStateReadOnly) atk_state_set_add_state(set, ATK_STATE_READ_ONLY);
  if (n->info.hasRange) atk_state_set_add_state(set, n->info.vertical ? ATK_STATE_VERTICAL : ATK_STATE_HORIZONTAL);
  // Activity is no bit of the window's own state but a field of the snapshot, and only windows
  // without a parent can carry it.
  if (!n->parent && TheTable().now.active == n->hwnd) atk_state_set_add_state(set, ATK_STATE_ACTIVE);
  return set;
}

// ---- Component ----------------------------------------------------------------------------

// rc, measured from the corner of `from`.
void Shift(RECT& rc, const RECT& from) {
  rc.left -= from.left;
  rc.right -= from.left;
  rc.top -= from.top;
  rc.bottom -= from.top;
}

// Starts from the node's bounds and makes them relative to the window or the parent if asked, then
// scales. The shift has to come first, as both rectangles are in USER's pixels. With parent
// coordinates and no parent in the snapshot the bounds stay as they are, and without a node the
// result is all zeros.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  const Node* n = NodeOf(component);
  RECT rc = n ? n->info.bounds : RECT{};
  if (n && coords != ATK_XY_SCREEN) {
    if (coords == ATK_XY_WINDOW) {
      Shift(rc, n->windowRect);
    } else if (auto it = TheTable().now.nodes.find(n->parent); it != TheTable().now.nodes.end()) {
      Shift(rc, it->second.info.bounds);
    }
  }
  // In the window system's pixels, which a scaled desktop has more of than USER.
  const double k = Services().scale;
  // Rounds halves away from zero, since the cast alone would cut towards zero. At a scale of 1.5,
  // 1 becomes 2 and -1 becomes -2.
  const auto scaled = [k](LONG v) { return static_cast<gint>(v * k + (v >= 0 ? 0.5 : -0.5)); };
  if (x) *x = scaled(rc.left);
  if (y) *y = scaled(rc.top);
  // The difference of the two rounded edges, not the rounded width, so that neighbours still meet.
  // At 1.5, a rectangle from 1 to 4 runs from 2 to 6 and is 4 wide; scaling its width of 3 would
  // give 5 and overlap a neighbour starting at 4.
  if (width) *width = scaled(rc.right) - scaled(rc.left);
  if (height) *height = scaled(rc.bottom) - scaled(rc.top);
}

gboolean GrabFocus(AtkComponent* component) {
  const Node* n = NodeOf(component);
  if (!n || !(n->info.state & a11y::kStateFocusable)) return FALSE;
  // The closure takes the handle, not the node: it runs later on the program's thread, when the
  // node may have been replaced and the window destroyed, hence the isWindow test there. TRUE
  // therefore means that the request was passed on, not that the focus has moved.
  const HWND hwnd = n->hwnd;
  Services().runOnProgramThread([hwnd] {
    if (Services().isWindow(hwnd)) Services().setFocus(hwnd);
  });
  return TRUE;
}

void InitComponent(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkComponentIface*>(g_iface);
  iface->get_extents = GetExtents;
  iface->grab_focus = GrabFocus;
}

// ---- Value --------------------------------------------------------------------------------

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void GetCurrentValue(AtkValue* value, GValue* out) {
  const Node* n = NodeOf(value);
  // The older ATK value functions receive an uninitialised GValue, so its type must be set before
  // the number is stored, even when there is no node and the answer is 0.
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, n ? n->info.current : 0);
}

void GetMinimumValue(AtkValue* value, GValue* out) {
  const Node* n = NodeOf(value);
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, n ? n->info.minimum : 0);
}

void GetMaximumValue(AtkValue* value, GValue* out) {
  const Node* n = NodeOf(value);
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, n ? n->info.maximum : 0);
}

void GetMinimumIncrement(AtkValue*, GValue* out) {
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, 1);
}
G_GNUC_END_IGNORE_DEPRECATIONS

// A slider moves as a keyboard user would move it; a progress bar is no input.
gboolean SetTo(const Node* n, double wanted) {
  // Only an available slider gets past here, so both set_current_value and set_value leave other
  // controls alone.
  if (!n || n->info.role != a11y::kRoleSlider || (n->info.state & a11y::kStateUnavailable)) return FALSE;
  const HWND hwnd = n->hwnd;
  const double clamped = wanted < n->info.minimum   ? n->info.minimum
                         : wanted > n->info.maximum ? n->info.maximum
                                                    : wanted;
  // Positions are whole numbers, so the clamped value is rounded to the nearest one, halves away
  // from zero. In a range of 0 to 10, 2.5 becomes 3 and 42 becomes 10. The node is not changed
  // here; the new value shows once a later snapshot brings it.
  const int pos = static_cast<int>(clamped + (clamped >= 0 ? 0.5 : -0.5));
  Services().runOnProgramThread([hwnd, pos] { Services().setValue(hwnd, pos); });
  return TRUE;
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
gboolean SetCurrentValue(AtkValue* value, const GValue* in) {
  // A GValue of a type other than double or int is refused, because the getters below are only
  // valid for the type the value holds.
  if (!G_VALUE_HOLDS(in, G_TYPE_DOUBLE) && !G_VALUE_HOLDS(in, G_TYPE_INT)) return FALSE;
  const double wanted = G_VALUE_HOLDS(in, G_TYPE_DOUBLE) ? g_value_get_double(in) : g_value_get_int(in);
  return SetTo(NodeOf(value), wanted);
}
G_GNUC_END_IGNORE_DEPRECATIONS

void GetValueAndText(AtkValue* value, gdouble* current, gchar** text) {
  const Node* n = NodeOf(value);
  if (current) *current = n ? n->info.current : 0;
  // The caller frees the text, so it gets a copy, and an empty string rather than null when the
  // window is gone.
  if (text) *text = g_strdup(n ? n->info.value.c_str() : "");
}

AtkRange* GetRange(AtkValue* value) {
  const Node* n = NodeOf(value);
  return n ? atk_range_new(n->info.minimum, n->info.maximum, nullptr) : nullptr;
}

// One step, matching the whole positions SetTo sends.
gdouble GetIncrement(AtkValue*) { return 1; }

void SetValue(AtkValue* value, gdouble wanted) { SetTo(NodeOf(value), wanted); }

// Fills both generations of the interface, the GValue functions and the newer ones with plain
// doubles, so a caller gets the same numbers through either.
void InitValue(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkValueIface*>(g_iface);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  iface->get_current_value = GetCurrentValue;
  iface->get_maximum_value = GetMaximumValue;
  iface->get_minimum_value = GetMinimumValue;
  iface->set_current_value = SetCurrentValue;
  iface->get_minimum_increment = GetMinimumIncrement;
  G_GNUC_END_IGNORE_DEPRECATIONS
  iface->get_value_and_text = GetValueAndText;
  iface->get_range = GetRange;
  iface->get_increment = GetIncrement;
  iface->set_value = SetValue;
}

// ---- Text ---------------------------------------------------------------------------------

gchar* GetText(AtkText* text, gint start, gint end) {
  // Offsets count characters, not bytes. A negative end means the end of the text, and the range
  // is then clamped: for "héllo", 1 to 2 gives "é", 0 to -1 the whole word, and 7 to 9 an empty
  // string. The caller frees the result.
  const Node* n = NodeOf(text);
  const std::string& str = n ? TextOf(*n) : std::string();
  // The GLib calls below require valid UTF-8. Text that isn't valid reads as empty, and
  // GetCharacterCount answers 0 for it, so the two agree.
  if (!g_utf8_validate(str.c_str(), static_cast<gssize>(str.size()), nullptr)) return g_strdup("");
  const glong length = g_utf8_strlen(str.c_str(), static_cast<gssize>(str.size()));
  if (end < 0 || end > length) end = static_cast<gint>(length);
  if (start < 0) start = 0;
  if (start > end) start = end;
  return g_utf8_substring(str.c_str(), start, end);
}

gint GetCharacterCount(AtkText* text) {
  const Node* n = NodeOf(text);
  if (!n) return 0;
  const std::string& str = TextOf(*n);
  if (!g_utf8_validate(str.c_str(), static_cast<gssize>(str.size()), nullptr)) return 0;
  return static_cast<gint>(g_utf8_strlen(str.c_str(), static_cast<gssize>(str.size())));
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset) {
  gchar* one = GetText(text, offset, offset + 1);
  // An offset at or past the end gets an empty string from GetText, which becomes 0 here.
  const gunichar ch = *one ? g_utf8_get_char(one) : 0;
  g_free(one);
  return ch;
}

gint GetCaretOffset(AtkText*) { return 0; }

void InitText(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkTextIface*>(g_iface);
  iface->get_text = GetText;
  iface->get_character_count = GetCharacterCount;
  iface->get_character_at_offset = GetCharacterAtOffset;
  iface->get_caret_offset = GetCaretOffset;
}

// ---- Action -------------------------------------------------------------------------------

gint GetNActions(AtkAction* action) {
  const Node* n = NodeOf(action);
  // A control has at most one action, its default one, so index 0 is the only one the other action
  // functions accept.
  return n && !n->info.defaultAction.empty() ? 1 : 0;
}

gboolean DoAction(AtkAction* action, gint i) {
  const Node* n = NodeOf(action);
  // An unavailable control still lists its action, but doing it is refused here. As in GrabFocus,
  // TRUE says only that the request went to the program's thread.
  if (!n || i != 0 || n->info.defaultAction.empty() || (n->info.state & a11y::kStateUnavailable)) return FALSE;
  const HWND hwnd = n->hwnd;
  Services().runOnProgramThread([hwnd] { Services().doDefaultAction(hwnd); });
  return TRUE;
}

// AT-SPI's name for pressing a button; the model's own word is the localized one.
const gchar* GetActionName(AtkAction* action, gint i) { return GetNActions(action) > i && i == 0 ? "click" : nullptr; }

const gchar* GetLocalizedName(AtkAction* action, gint i) {
  const Node* n = NodeOf(action);
  return n && GetNActions(action) > i && i == 0 ? n->info.defaultAction.c_str() : nullptr;
}

void InitAction(gpointer g_iface, gpointer) {
  auto* iface = static_cast<AtkActionIface*>(g_iface);
  iface->get_n_actions = GetNActions;
  iface->do_action = DoAction;
  iface->get_name = GetActionName;
  iface->get_localized_name = GetLocalizedName;
}

// AtkWindow is implemented for its signals: ApplySnapshot emits "activate" and "deactivate" by
// name, which works only on a type that has the interface. There are no functions to fill in.
void InitWindow(gpointer, gpointer) {}

// ---- Types --------------------------------------------------------------------------------

void ClassInit(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = GetName;
  atk->get_role = GetRole;
  atk->get_n_children = GetNChildren;
  atk->ref_child = RefChild;
  atk->get_parent = GetParent;
  atk->get_index_in_parent = GetIndexInParent;
  atk->ref_state_set = RefStateSet;
}

GType BaseType() {
  // Registered once, at first use, since GObject refuses a second type of the same name. Component
  // is added here because every window has bounds; the other interfaces depend on the window and
  // are added in TypeFor.
  static GType type = [] {
    const GTypeInfo info = {sizeof(WindowObjectClass), nullptr, nullptr, ClassInit, nullptr, nullptr,
                            sizeof(WindowObject),      0,       nullptr, nullptr};
    const GType t = g_type_register_static(ATK_TYPE_OBJECT, "VarnelAccessible", &info, GTypeFlags(0));
    const GInterfaceInfo component = {InitComponent, nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
    return t;
  }();
  return type;
}

// Bits, so that a sum names a set. A push button with a default action and a parent has kText and
// kAction, 2 + 4 = 6.
enum Interfaces : unsigned { kValue = 1, kText = 2, kAction = 4, kWindow = 8 };

// Read when ApplySnapshot creates the object. A GObject's type is fixed from then on, so later
// changes to the node don't alter the interfaces on offer.
unsigned InterfacesOf(const Node& n) {
  unsigned mask = 0;
  if (n.info.hasRange) mask |= kValue;
  if (n.info.role == a11y::kRoleText || n.info.role == a11y::kRoleStaticText || n.info.role == a11y::kRolePushButton ||
      n.info.role == a11y::kRoleCheckButton || n.info.role == a11y::kRoleRadioButton)
    mask |= kText;
  if (!n.info.defaultAction.empty()) mask |= kAction;
  if (!n.parent) mask |= kWindow;
  return mask;
}

// One type per set of interfaces, so that an object offers only those it answers.
GType TypeFor(unsigned mask) {
  static auto& types = *new std::map<unsigned, GType>;  // never destroyed: the thread may outlive main()
  // Each mask must be registered only once, because its type name is derived from it: mask 6
  // always gives "VarnelAccessible6". Types registered this way last as long as the process, so
  // the map never has to forget one.
  if (auto it = types.find(mask); it != types.end()) return it->second;
  const GTypeInfo info = {sizeof(WindowObjectClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                          sizeof(WindowObject),      0,       nullptr, nullptr};
  const std::string name = "VarnelAccessible" + std::to_string(mask);
  const GType t = g_type_register_static(BaseType(), name.c_str(), &info, GTypeFlags(0));
  const GInterfaceInfo value = {InitValue, nullptr, nullptr};
  const GInterfaceInfo text = {InitText, nullptr, nullptr};
  const GInterfaceInfo action = {InitAction, nullptr, nullptr};
  const GInterfaceInfo window = {InitWindow, nullptr, nullptr};
  if (mask & kValue) g_type_add_interface_static(t, ATK_TYPE_VALUE, &value);
  if (mask & kText) g_type_add_interface_static(t, ATK_TYPE_TEXT, &text);
  if (mask & kAction) g_type_add_interface_static(t, ATK_TYPE_ACTION, &action);
  if (mask & kWindow) g_type_add_interface_static(t, ATK_TYPE_WINDOW, &window);
  types[mask] = t;
  return t;
}

// ---- The application object -----------------------------------------------------------------

gint RootNChildren(AtkObject*) { return static_cast<gint>(TheTable().now.topLevels.size()); }

// Children of the root are the snapshot's top-level windows, in the order GetIndexInParent
// searches. As in RefChild, the caller owns the reference.
AtkObject* RootRefChild(AtkObject*, gint i) {
  const auto& tops = TheTable().now.topLevels;
  if (i < 0 || static_cast<size_t>(i) >= tops.size()) return nullptr;
  AtkObject* child = ObjectOf(tops[static_cast<size_t>(i)]);
  return child ? static_cast<AtkObject*>(g_object_ref(child)) : nullptr;
}

const gchar* RootName(AtkObject*) { return "Varnel"; }

void RootClassInit(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = RootNChildren;
  atk->ref_child = RootRefChild;
  atk->get_name = RootName;
}

GType RootType() {
  static GType type = [] {
    // The root uses AtkObject's own structures: it stands for no window, so it has neither a
    // handle nor a node, and its functions read the table directly.
    const GTypeInfo info = {sizeof(AtkObjectClass), nullptr, nullptr, RootClassInit, nullptr, nullptr,
                            sizeof(AtkObject),      0,       nullptr, nullptr};
    return g_type_register_static(ATK_TYPE_OBJECT, "VarnelApplication", &info, GTypeFlags(0));
  }();
  return type;
}

// ---- Announcing changes -----------------------------------------------------------------------

void NotifyState(AtkObject* obj, long before, long after, long bit, AtkStateType state, bool whenSet = true) {
  // Silent unless the bit changed. With whenSet false the state is the bit's opposite: when the
  // unavailable bit goes from set to clear, ENABLED is announced as TRUE.
  if ((before & bit) != (after & bit)) atk_object_notify_state_change(obj, state, ((after & bit) != 0) == whenSet);
}

}  // namespace

// Made at the first call and kept for good. The role is set on the instance because RootClassInit
// installs no get_role.
AtkObject* TheRoot() {
  if (!TheTable().root) {
    TheTable().root = ATK_OBJECT(g_object_new(RootType(), nullptr));
    atk_object_set_role(TheTable().root, ATK_ROLE_APPLICATION);
  }
  return TheTable().root;
}

// Works in a fixed order: swap the snapshots, bring objects and nodes into line, then announce
// removals, additions, changes, and last the activation and focus. Listeners may query objects
// while a signal is being emitted, so the table must already describe the new state by then.
void ApplySnapshot(Snapshot now) {
  Table& table = TheTable();
  // The old snapshot lives until the function returns. It is what the changes are measured
  // against, and it still knows the parents of windows that are gone.
  Snapshot before = std::move(table.now);
  table.now = std::move(now);
  // Every object points at its node in the new snapshot; objects of windows that are gone are
  // told so and let go.
  std::vector<HWND> added;
  for (auto& [hwnd, node] : table.now.nodes) {
    AtkObject* obj = ObjectOf(hwnd);
    if (!obj) {
      obj = ATK_OBJECT(g_object_new(TypeFor(InterfacesOf(node)), nullptr));
      reinterpret_cast<WindowObject*>(obj)->hwnd = hwnd;
      table.objects[hwnd] = obj;
      // Only noted here and announced further down, since a child may come before its parent in
      // the map and the parent's object might not exist yet.
      added.push_back(hwnd);
    }
    reinterpret_cast<WindowObject*>(obj)->node = &node;
  }
  for (auto it = table.objects.begin(); it != table.objects.end();) {
    if (table.now.nodes.count(it->first)) {
      ++it;
      continue;
    }
    AtkObject* gone = it->second;
    // Cleared before anything is announced, so that a listener asking the object back finds it
    // defunct instead of following a pointer into the old snapshot.
    reinterpret_cast<WindowObject*>(gone)->node = nullptr;
    const auto old = before.nodes.find(it->first);
    // The parent comes from the old snapshot, as the new one no longer has the window. If the
    // parent's own object was dropped earlier in this loop, ObjectOf gives null and no removal is
    // sent for the child.
    AtkObject* parent = old == before.nodes.end() || !old->second.parent ? table.root : ObjectOf(old->second.parent);
    // Erasing first moves the iterator on and keeps ObjectOf from finding the object during the
    // signals. The table's reference is released only after them, so `gone` stays valid while they
    // run.
    it = table.objects.erase(it);
    atk_object_notify_state_change(gone, ATK_STATE_DEFUNCT, TRUE);
    // The index is -1 because the child no longer has a place in the new list.
    if (parent) g_signal_emit_by_name(parent, "children-changed::remove", -1, gone);
    g_object_unref(gone);
  }
  for (HWND hwnd : added) {
    const Node& node = table.now.nodes.at(hwnd);
    AtkObject* parent = node.parent ? ObjectOf(node.parent) : table.root;
    if (parent)
      g_signal_emit_by_name(parent, "children-changed::add", GetIndexInParent(ObjectOf(hwnd)), ObjectOf(hwnd));
  }
  // What changed in the objects that were there before.
  for (auto& [hwnd, node] : table.now.nodes) {
    const auto old = before.nodes.find(hwnd);
    // Windows without an old node were just announced as added, and there is nothing to compare
    // them with.
    if (old == before.nodes.end()) continue;
    AtkObject* obj = ObjectOf(hwnd);
    const a11y::Accessible& was = old->second.info;
    const a11y::Accessible& is = node.info;
    if (was.name != is.name) g_object_notify(G_OBJECT(obj), "accessible-name");
    if (was.value != is.value || was.current != is.current) {
      // The range is tested first, so a control with one reports a number, and only an edit
      // without one reports text.
      if (is.hasRange) {
        g_object_notify(G_OBJECT(obj), "accessible-value");
        g_signal_emit_by_name(obj, "value-changed", static_cast<gdouble>(is.current), is.value.c_str());
      } else if (is.role == a11y::kRoleText) {
        // The edit is reported as wholly replaced, not as a minimal difference. Going from "ab" to
        // "abc" sends a delete of 2 characters at 0, then an insert of 3 at 0. The lengths are in
        // characters, like the offsets of GetText.
        g_signal_emit_by_name(obj, "text-changed::delete", 0, static_cast<gint>(g_utf8_strlen(was.value.c_str(), -1)));
        g_signal_emit_by_name(obj, "text-changed::insert", 0, static_cast<gint>(g_utf8_strlen(is.value.c_str(), -1)));
      }
    }
    NotifyState(obj, was.state, is.state, a11y::kStateUnavailable, ATK_STATE_ENABLED, false);
    NotifyState(obj, was.state, is.state, a11y::kStateUnavailable, ATK_STATE_SENSITIVE, false);
    NotifyState(obj, was.state, is.state, a11y::kStateInvisible, ATK_STATE_SHOWING, false);
    NotifyState(obj, was.state, is.state, a11y::kStatePressed, ATK_STATE_PRESSED);
    NotifyState(obj, was.state, is.state, a11y::kStateChecked, ATK_STATE_CHECKED);
    if (was.bounds.left != is.bounds.left || was.bounds.top != is.bounds.top || was.bounds.right != is.bounds.right ||
        was.bounds.bottom != is.bounds.bottom) {
      AtkRectangle r{};
      // Compared in USER's pixels but sent through GetExtents, so listeners get the same scaled
      // screen coordinates they would get by asking.
      GetExtents(ATK_COMPONENT(obj), &r.x, &r.y, &r.width, &r.height, ATK_XY_SCREEN);
      g_signal_emit_by_name(obj, "bounds-changed", &r);
    }
  }
  // The focus and the active window last, once everything they name is there.
  if (before.active != table.now.active) {
    // ObjectOf gives null for a window dropped above, so one that closed while active gets no
    // "deactivate"; the focus below is handled the same way.
    if (AtkObject* old = ObjectOf(before.active)) g_signal_emit_by_name(old, "deactivate");
    if (AtkObject* now = ObjectOf(table.now.active)) g_signal_emit_by_name(now, "activate");
  }
  if (before.focus != table.now.focus) {
    // Focus is announced from the snapshot's focus field, which is why the loop above has no
    // NotifyState for the focused bit. The loss goes out before the gain.
    if (AtkObject* old = ObjectOf(before.focus)) atk_object_notify_state_change(old, ATK_STATE_FOCUSED, FALSE);
    if (AtkObject* now = ObjectOf(table.now.focus)) {
      atk_object_notify_state_change(now, ATK_STATE_FOCUSED, TRUE);
      G_GNUC_BEGIN_IGNORE_DEPRECATIONS
      atk_focus_tracker_notify(now);
      G_GNUC_END_IGNORE_DEPRECATIONS
    }
  }
}

}  // namespace win32::atspi
