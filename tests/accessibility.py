# Works the window through the accessibility bus alone, as a screen reader's user would: answers the
# numbering question, enters the correct row by the match groups' press actions, grades, and reads
# the memos by their names. Exits non-zero with the reason on the first thing that is not so.
import sys
import time

import pyatspi

ROW = "1X21X21X21X21"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, find, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    fail("not found: " + what)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def named(root, role, name, only_showing=True):
    for node in descendants(root):
        if node.getRoleName() == role and node.name == name and (not only_showing or showing(node)):
            return node
    return None


def press(node, action="Press"):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return
    fail("%s %r has no action %s" % (node.getRoleName(), node.name, action))


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Vexlo_resultat":
            return app
    return None


app = wait_for("the program on the bus", program)

# The file given on the command line opened on its tab, and asks whether to number the rows.
no = wait_for("the numbering question's No", lambda: named(app, "push button", "Nej"))
press(no)

# Every match group is a named group of four radio buttons; a press chooses as a click does.
for match, sign in enumerate(ROW, start=1):
    group = wait_for("Match %d" % match, lambda: named(app, "panel", "Match %d" % match))
    items = [child for child in group if child is not None]
    if [item.getRoleName() for item in items] != ["radio button"] * 4:
        fail("Match %d holds %s" % (match, [item.getRoleName() for item in items]))
    if [item.name for item in items] != ["1", "X", "2", "-"]:
        fail("Match %d items are %s" % (match, [item.name for item in items]))
    chosen = items["1X2".index(sign)]
    press(chosen)
    wait_for("Match %d checked %s" % (match, sign),
             lambda: chosen.getState().contains(pyatspi.STATE_CHECKED))
    for item in items:
        if item is not chosen and item.getState().contains(pyatspi.STATE_CHECKED):
            fail("Match %d: %s checked besides %s" % (match, item.name, sign))
if named(app, "panel", "Match 14"):
    fail("Match 14 shows on Stryk-/Europatips")

# The labels say what they label.
count = named(app, "label", "2")
if count is None:
    fail("the count label does not read 2")
labelled_by = [relation.getTarget(0).name for relation in count.getRelationSet()
               if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
if labelled_by != ["Antal öppnade rader:"]:
    fail("the count is labelled by %s" % labelled_by)

# The memos by their roles: the opened rows, and the report once graded.
rows = named(app, "text", "Rader, Stryk-/Europatips")
report = named(app, "text", "Rapport, Stryk-/Europatips")
if rows is None or report is None:
    fail("memos by name: rows %s, report %s" % (rows, report))
rows_text = rows.queryText().getText(0, -1)
if not rows_text.startswith("Stryktipset\nE,1,X,2"):
    fail("the rows memo holds %r" % rows_text[:80])
grade = [node for node in descendants(app)
         if node.getRoleName() == "push button" and node.name == "RÄTTA!" and showing(node)]
if len(grade) != 1:
    fail("%d RÄTTA! buttons show" % len(grade))
press(grade[0])
text = wait_for("the report", lambda: (lambda t: t if "Tretton ratt pa rader: 1," in t else None)(
    report.queryText().getText(0, -1)))
if "Noll ratt pa rader: \n" not in text and "Noll ratt pa rader:" not in text:
    fail("the report reads %r" % text[:200])
print("the correct row entered by accessible actions alone; the report graded row 1 with 13 right")
