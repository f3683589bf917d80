#!/usr/bin/python3
"""Walks the running program through the desktop accessibility interface (AT-SPI), as a screen reader does.

Started by run_audit.sh on a virtual display with a private session and accessibility bus. Logs in, opens
every entry of the menu bar and every button of the customer workspace through AT-SPI actions, audits each
window that opens and closes it again. Then types a mobile number into the record entry through AT-SPI,
saves it through AT-SPI and finds it in the database, and reads the status bar, the customer details and
the totals with their values.

Fails on: a control without a name, two controls of one window (or menu) with the same name, a name
that looks like an internal identifier, a read-only value that cannot be read, an action that does not
return while its window is open.
"""
import argparse
import os
import re
import signal
import sqlite3
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

ESCAPE = 0xFF1B

# Controls a person works with or reads: each needs a name of its own.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_TREE, pyatspi.ROLE_LIST, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_PROGRESS_BAR,
    pyatspi.ROLE_IMAGE, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_DATE_EDITOR,
}
# Whose children are rows and cells, or the pieces of a control, not controls of the window.
LEAF_ROLES = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST,
              pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SCROLL_BAR}
# Names differ within a window; a menu's entries are a list of their own, heard apart from the window.
SCOPE_ROLES = {pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU_BAR}
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_ALERT,
                pyatspi.ROLE_FILE_CHOOSER}
# A name that is a name in the code: letters and digits (Image1, Memo1, bar1), camel case (pbTotal,
# StatusBar, edtUser) or capitals run into a word (DBGrid).
# A trailing number may follow ("StatusBar1 0").
IDENTIFIER = re.compile(
    r"^(?:[A-Za-z]+[0-9]+|[A-Za-z]*[a-z][A-Z][A-Za-z0-9]*|[A-Z]{2,}[a-z][A-Za-z0-9]*)(?: [0-9]+)?$")

# Menu entries not opened, with the reason.
SKIPPED_ENTRIES = {
    "종     료": "ends the program",
}
# Workspace buttons not pressed here, with the reason (닫기 closes the workspace at the end).
SKIPPED_BUTTONS = {
    "닫기": "closes the workspace, as Escape does at the end of its tour",
}


def log(*args):
    print(*args, flush=True)


def wait_for(predicate, timeout, step=0.05):
    end = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except Exception:  # a window going away while it is read
            value = None
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def role(node):
    try:
        return node.getRole()
    except Exception:
        return None


def name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return None


def description(node):
    try:
        return node.description or ""
    except Exception:
        return ""


def walk(node, depth=0):
    yield node, depth
    if role(node) in LEAF_ROLES or depth > 40:
        return
    for child in children(node):
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, predicate):
    for node, _ in walk(root):
        if node is not None and predicate(node):
            return node
    return None


def find_all(root, predicate):
    return [node for node, _ in walk(root) if node is not None and predicate(node)]


def named(role_wanted, text):
    return lambda n: role(n) == role_wanted and name(n).replace(" ", "") == text.replace(" ", "")


def window_of(node):
    while node is not None and role(node) not in WINDOW_ROLES:
        node = node.parent
    return node


def windows(app):
    return [w for w in children(app) if w is not None and role(w) in WINDOW_ROLES and showing(w)]


def window_key(window):
    return (role(window), name(window), hash(window))


class Program:
    def __init__(self, program, home):
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        self.process = subprocess.Popen([program, "--home", home], env=env)
        self.app = wait_for(self._find_app, 30, 0.2)
        if not self.app:
            self.stop()
            raise SystemExit("FAIL: the program did not appear on the accessibility bus (exit code %s)"
                             % self.process.poll())

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                pass
        return None

    def windows(self):
        return windows(self.app)

    def window(self, predicate, timeout=10):
        return wait_for(lambda: next((w for w in self.windows() if predicate(w)), None), timeout)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Audit:
    def __init__(self, program):
        self.program = program
        self.problems = {}  # window title -> problems
        self.opened = []  # (what was pressed, window it opened)
        self.skipped = []  # (what, reason)
        self.started = time.monotonic()
        self.database = None
        self.new_mobile = "010-9999-0000"
        self.saved_mobile = False
        self.hangs = 0  # calls that did not return

    def problem(self, window_title, text, kind="audit"):
        """kind: "audit" (names, values, calls that hang: what the audit is about), "tour" (the walk
        itself, and text set through AT-SPI not stored) or "note" (reported, never failing)."""
        self.problems.setdefault(window_title, [])
        if (kind, text) not in self.problems[window_title]:
            self.problems[window_title].append((kind, text))

    def audit_window(self, window):
        title = "%s \"%s\"" % (window.getRoleName(), name(window))
        if not name(window).strip():
            self.problem(title, "window without a title", "note")
        # Names are unique within the window, and within each menu.
        scopes = {}
        self._audit_node(window, title, window, scopes)
        for (scope, label), count in scopes.items():
            if count > 1:
                self.problem(title, "%d controls named \"%s\"" % (count, label))

    def _audit_node(self, node, title, scope, scopes):
        r = role(node)
        label = name(node).strip()
        if r in CONTROL_ROLES:
            what = "%s under \"%s\"" % (node.getRoleName(), name(node.parent) if node.parent else "")
            # A message's icon says nothing the message does not.
            if not label and not (r == pyatspi.ROLE_IMAGE and role(window_of(node)) == pyatspi.ROLE_ALERT):
                self.problem(title, "%s without a name" % what)
            elif r != pyatspi.ROLE_MENU:  # a menu is the popup of its entry and bears its name
                scopes[(hash(scope), label)] = scopes.get((hash(scope), label), 0) + 1
        if IDENTIFIER.match(label):
            self.problem(title, "%s named like an identifier: \"%s\"" % (node.getRoleName(), label))
        self._audit_value(node, title)
        if r in LEAF_ROLES:
            return
        inner = node if r in SCOPE_ROLES else scope
        for child in children(node):
            if child is not None:
                self._audit_node(child, title, inner, scopes)

    def _audit_value(self, node, title):
        """A read-only value (a label beside its caption, a read-only box) must be readable: its value in
        its text, its description, or its name beside the caption. (A label without a caption is read by
        what it shows, unless the program names it otherwise; the readings check those it must.)"""
        r = role(node)
        try:
            state = node.getState()
        except Exception:
            return
        readonly_text = r in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and (
            state.contains(pyatspi.STATE_READ_ONLY) or not state.contains(pyatspi.STATE_EDITABLE))
        captions = []
        try:
            for relation in node.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    captions += [name(relation.getTarget(i)).strip() for i in range(relation.getNTargets())]
        except Exception:
            pass
        value_label = r == pyatspi.ROLE_LABEL and captions
        if not (readonly_text or value_label):
            return
        if text_of(node) is not None or description(node):
            return
        label = name(node).strip()
        if value_label and label and label not in captions:
            return  # the name is the shown text itself
        self.problem(title, "%s \"%s\": its value cannot be read (no text, no description)" %
                     (node.getRoleName(), label))

    # Opening and closing ------------------------------------------------------------------------------

    def press(self, node, action_names=("press", "click", "activate")):
        """Runs the node's press action; returns how long the call took (a call that only returns when
        the window it opened has closed times out)."""
        action = node.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        index = next((names.index(n) for n in action_names if n in names), 0)
        start = time.monotonic()
        try:
            action.doAction(index)
        except Exception as error:  # a timeout: the call did not return while the window is open
            self.hangs += 1
            if self.hangs == 2:  # the rest of the tour would wait as long each time: known by now
                Atspi.set_timeout(1000, 1000)
            return None, str(error)
        return time.monotonic() - start, None

    def open_and_audit(self, what, node, owner, handle=None):
        if self.program.process.poll() is not None:
            raise SystemExit("FAIL: the program ended before %s" % what)
        before = {window_key(w) for w in self.program.windows()}
        _, error = self.press(node)
        new = wait_for(lambda: [w for w in self.program.windows() if window_key(w) not in before], 8)
        if error is not None:
            self.problem(what, "the action did not return while its window was open (%s)" % error.split("\n")[0])
        if not new:
            self.opened.append((what, "(no window)"))
            self.problem(what, "opened no window", "tour")
            return None
        window = new[-1]
        self.opened.append((what, "%s \"%s\"" % (window.getRoleName(), name(window))))
        log("open  %-40s %s \"%s\" (%.1f s)" % (what, window.getRoleName(), name(window),
                                                time.monotonic() - self.started))
        self.audit_window(window)
        if handle:
            handle(window)
            # What the handler pressed may close the window; it takes a moment.
            wait_for(lambda: window_key(window) not in {window_key(w) for w in self.program.windows()}, 3)
        self.close(window, owner)
        return window

    def close(self, window, owner):
        """Escape, as the operator closes a screen; questions that follow are answered no; a window that
        stays is closed by its own close or cancel button."""
        for attempt in range(4):
            if window_key(window) not in {window_key(w) for w in self.program.windows()}:
                return True
            top = self.program.windows()[-1]
            if window_key(top) != window_key(window) and window_key(top) != window_key(owner):
                self.audit_window(top)
                self.answer(top, ("아니오", "아니요", "No", "취소", "확인", "OK", "닫기"))
            else:
                try:
                    window.queryComponent().grabFocus()
                except Exception:
                    pass
                pyatspi.Registry.generateKeyboardEvent(ESCAPE, None, pyatspi.KEY_SYM)
            if wait_for(lambda: window_key(window) not in {window_key(w) for w in self.program.windows()}, 2):
                return True
            if attempt >= 1:
                self.answer(window, ("닫기", "취소", "종료", "Close", "Cancel", "닫 기", "취  소"))
        self.problem("%s \"%s\"" % (window.getRoleName(), name(window)), "could not be closed", "tour")
        return False

    def answer(self, window, choices):
        for choice in choices:
            button = find(window, named(pyatspi.ROLE_PUSH_BUTTON, choice))
            if button is not None:
                self.press(button)
                return True
        return False

    # The tour --------------------------------------------------------------------------------------------

    def log_in(self, window):
        password = find(window, lambda n: role(n) == pyatspi.ROLE_PASSWORD_TEXT)
        button = find(window, lambda n: role(n) == pyatspi.ROLE_PUSH_BUTTON and name(n).startswith("로그인"))
        if password is None or button is None:
            raise SystemExit("FAIL: the login window has no password box or login button")
        # The first start names the initial password on the button, as the operator reads it.
        match = re.search(r"초기암호:([^)]+)\)", name(button))
        password.queryEditableText().setTextContents(match.group(1) if match else "0852")
        self.press(button)

    def menu_entries(self, main):
        bar = find(main, lambda n: role(n) == pyatspi.ROLE_MENU_BAR)
        if bar is None:
            raise SystemExit("FAIL: the main window has no menu bar")
        entries = []
        for top in children(bar):
            menu = next((c for c in children(top) if role(c) in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU)),
                        None)
            if menu is None:
                continue
            for item in children(menu):
                if role(item) == pyatspi.ROLE_MENU_ITEM and name(item).strip():
                    entries.append(("%s > %s" % (name(top), name(item)), item))
        return entries

    def tour_menu(self, main):
        for what, item in self.menu_entries(main):
            label = what.split(" > ", 1)[1]
            if label in SKIPPED_ENTRIES:
                self.skipped.append((what, SKIPPED_ENTRIES[label]))
                continue
            if not item.getState().contains(pyatspi.STATE_ENABLED):
                self.skipped.append((what, "disabled"))
                continue
            if label == "고객 관리":
                self.open_and_audit(what, item, main, handle=self.tour_workspace)
            elif label == "로그오프":
                self.open_and_audit(what, item, main, handle=self.log_in_again)
            else:
                self.open_and_audit(what, item, main)

    def log_in_again(self, window):
        self.log_in(window)

    def tour_workspace(self, workspace):
        self.read_customer(workspace)
        first = find(workspace, named(pyatspi.ROLE_PUSH_BUTTON, "등록"))
        if first is None:
            self.problem("고객관리", "no toolbar with \"등록\"", "tour")
            return
        for button in find_all(workspace, lambda n: role(n) == pyatspi.ROLE_PUSH_BUTTON):
            if button.parent != first.parent:
                self.skipped.append(("고객관리 > %s" % name(button), "not a toolbar button: " + (
                    "picks a file in the desktop's own file chooser, or removes the picture"
                    if "사진" in name(button) else "part of a control")))
        for button in [b for b in children(first.parent) if role(b) == pyatspi.ROLE_PUSH_BUTTON]:
            label = name(button)
            what = "고객관리 > %s" % label
            if label in SKIPPED_BUTTONS:
                self.skipped.append((what, SKIPPED_BUTTONS[label]))
                continue
            if not button.getState().contains(pyatspi.STATE_ENABLED):
                self.skipped.append((what, "disabled"))
                continue
            if label.replace(" ", "") == "수정":
                self.open_and_audit(what, button, workspace, handle=self.edit_mobile)
            else:
                self.open_and_audit(what, button, workspace)

    # Reading and writing through AT-SPI ------------------------------------------------------------------

    def value_beside(self, window, caption):
        """The text a screen reader gives the value box captioned `caption`: its name, text and
        description."""
        wanted = caption.replace(" ", "")
        value_roles = (pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)

        def relations(n, kind):
            return [rel.getTarget(i) for rel in n.getRelationSet() if rel.getRelationType() == kind
                    for i in range(rel.getNTargets())]

        box = find(window, lambda n: role(n) in value_roles and any(
            name(t).replace(" ", "") == wanted for t in relations(n, pyatspi.RELATION_LABELLED_BY)))
        if box is None:  # a value without a caption of its own: named after what it shows
            box = find(window, lambda n: role(n) in value_roles and name(n).replace(" ", "").startswith(wanted)
                       and not relations(n, pyatspi.RELATION_LABEL_FOR))
        if box is None:
            return None
        return " ".join(x for x in (name(box), text_of(box) or "", description(box)) if x)

    def read_customer(self, workspace):
        for caption, value in (("번    호", "00001"), ("성    명", "홍길동"), ("매출금액", "120,000"),
                               ("적립금액", "5,000"), ("방문횟수", "3"), ("미수금액", "100,000"),
                               ("고객수", "1")):
            heard = self.value_beside(workspace, caption)
            self.check_read("고객관리", caption, value, heard)

    def check_read(self, where, caption, value, heard):
        ok = heard is not None and value in heard
        log("read  %-10s %-10s -> %s%s" % (where, caption, heard, "" if ok else "   (expected %s)" % value))
        if not ok:
            self.problem("readings", "%s: %s does not read with its value %s (heard: %s)" %
                         (where, caption, value, heard))

    def edit_mobile(self, entry):
        """The record entry: the totals read with their values; a mobile number set through AT-SPI and
        saved through AT-SPI."""
        for caption, value in (("고객번호", "00001"), ("미수금액", "100,000"), ("방문횟수", "3"),
                               ("최종방문", "2024-05-01")):
            self.check_read("회원 정보", caption, value, self.value_beside(entry, caption))
        box = find(entry, lambda n: role(n) == pyatspi.ROLE_TEXT and name(n).replace(" ", "") == "이동전화")
        save = find(entry, named(pyatspi.ROLE_PUSH_BUTTON, "저 장"))
        if box is None or save is None:
            self.problem("회원 정보", "no mobile number box or save button to try the typing with", "tour")
            return
        box.queryEditableText().setTextContents(self.new_mobile)
        self.press(save)
        self.saved_mobile = wait_for(lambda: self.stored_mobile() == self.new_mobile, 5)

    def stored_mobile(self):
        with sqlite3.connect(self.database) as db:
            return db.execute("SELECT Handphone FROM Gomast WHERE Gono = '00001'").fetchone()[0]

    def read_status_bar(self, main):
        bar = find(main, lambda n: role(n) == pyatspi.ROLE_STATUS_BAR)
        heard = " | ".join(" ".join(x for x in (name(p), text_of(p) or "", description(p)) if x)
                           for p in children(bar)) if bar is not None else None
        ok = heard is not None and all(value in heard for value in ("마스터", "제한없음", "프로그램 버전"))
        log("read  main       status bar -> %s" % heard)
        if not ok:
            self.problem("readings", "the status bar does not read the operator, the level and the version (heard: %s)"
                         % heard)


def seed(database):
    """A customer with totals, a pet, a boarded animal and the price lists the screens choose from."""
    with sqlite3.connect(database) as db:
        # Every value the workspace shows is filled in: an empty value has nothing to read.
        db.execute("INSERT INTO Gomast (Gono, Name, Tel1, Tel2, Handphone, ybirthDay, yMarryday, Damdang, Jikup,"
                   " Company, Buseo, VisitMotive, Juso11, Juso12, FirstDate, LastDate, Incount, Outpay, MiPay,"
                   " BonusJanPay, Memo) VALUES ('00001', '홍길동', '02)123-4567', '031)222-3333', '010-1111-2222',"
                   " '2024-03-15', '2024-10-03', '박미용', '회사원', '누빅상사', '영업부', '소개', '서울시 중구 명동',"
                   " '12-3', '2024-01-02', '2024-05-01', 3, 120000, 100000, 5000, '단골 손님')")
        db.execute("INSERT INTO Pet (Gono, Name, PetKinds, PetName, Sex) VALUES"
                   " ('00001', '홍길동', '푸들', '초코', '수')")
        db.execute("INSERT INTO Hotel (Gono, Name, PetKinds, PetName, InTime, OutTime) VALUES"
                   " ('00001', '홍길동', '푸들', '초코', '2024-05-01', '2024-05-03')")
        db.execute("INSERT INTO Damdang (code, Name) VALUES ('01', '박미용')")
        db.execute("INSERT INTO Style (Code, StyleName, OutPay) VALUES (1, '전체미용', 50000)")
        db.execute("INSERT INTO ClinicStyle (Code, ClinicName, OutPay) VALUES (1, '예방접종', 20000)")
        db.execute("INSERT INTO CarePay (Code, CareName, OutPay) VALUES (1, '소형견', 20000)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--home", required=True)
    parser.add_argument("--no-audit", action="store_true",
                        help="open, read and close every screen and store text through AT-SPI, reporting the "
                             "names, values and hanging calls found without failing on them")
    args = parser.parse_args()
    started = time.monotonic()
    # A call into the program answers at once (seconds on a busy machine), or it hangs while a window it
    # opened is shown.
    Atspi.set_timeout(5000, 5000)
    database = os.path.join(args.home, "Data", "nuvik.db")
    seed(database)

    program = Program(args.program, args.home)
    audit = Audit(program)
    audit.started = started
    audit.database = database
    try:
        login = program.window(lambda w: find(w, lambda n: role(n) == pyatspi.ROLE_PASSWORD_TEXT), 30)
        if login is None:
            raise SystemExit("FAIL: no login window")
        audit.opened.append(("start", "%s \"%s\"" % (login.getRoleName(), name(login))))
        audit.audit_window(login)
        audit.log_in(login)
        # The first start shows the master the recovery text of the resident numbers' key, once.
        recovery = program.window(lambda w: "복구 키" in name(w), 20)
        if recovery is None:
            raise SystemExit("FAIL: the first login showed no recovery text")
        audit.opened.append(("first login", "%s \"%s\"" % (recovery.getRoleName(), name(recovery))))
        audit.audit_window(recovery)
        if not audit.answer(recovery, ("확인", "OK")):
            raise SystemExit("FAIL: the recovery text cannot be acknowledged")
        main_window = program.window(lambda w: find(w, lambda n: role(n) == pyatspi.ROLE_MENU_BAR), 20)
        if main_window is None:
            raise SystemExit("FAIL: no main window after the login")
        audit.opened.append(("login", "%s \"%s\"" % (main_window.getRoleName(), name(main_window))))
        audit.audit_window(main_window)
        audit.read_status_bar(main_window)
        audit.tour_menu(main_window)
    finally:
        program.stop()

    log("\nscreens opened (%d):" % len(audit.opened))
    for what, window in audit.opened:
        log("  %-40s %s" % (what, window))
    log("not opened:")
    for what, reason in audit.skipped:
        log("  %-40s %s" % (what, reason))
    if not audit.saved_mobile:
        audit.problem("readings", "the mobile number set through AT-SPI was not stored (stored: %s)"
                      % audit.stored_mobile(), "tour")
    else:
        log("stored: the mobile number set through AT-SPI is in the row: %s" % audit.stored_mobile())
    log("problems:")
    failing = 0
    for window, problems in audit.problems.items():
        log("  %s" % window)
        for kind, text in problems:
            counts = kind == "tour" or (kind == "audit" and not args.no_audit)
            log("    - %s%s" % (text, "" if counts else "   (reported only)"))
            failing += counts
    log("took %.1f s" % (time.monotonic() - started))
    if failing:
        log("FAIL: %d problems" % failing)
        return 1
    log("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
