/*
 * Tests the option menu's entry list and its command items, then pops a menu up on a frame opened
 * on the offscreen platform and picks entries through that platform frame. A Target receives the
 * commands: it counts remember and forget calls and logs each validation and selection, so the
 * tests can check both the order of calls and that every hold on it is given back. The
 * OpenMenuTest fixture builds a two-level menu whose items all point at its Target. popup must
 * succeed before chooseMenuEntry can pick anything, and either a choice or a dismissal closes the
 * menu again.
 */
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/platform/offscreen/offscreenframe.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// A command target that counts its references and logs what it is asked.
class Target : public CommandMenuItemTargetAdapter
{
public:
	// Starting at 1, the count rises to 2 while one command item holds this target and falls back
	// to 1 when the item lets it go, as CommandItemHoldsItsTarget checks.
	void remember () override { ++references; }
	void forget () override { --references; }
	// Logs the title so the popup tests can check which items were validated and in what order;
	// every item gets the same false result.
	bool validateCommandMenuItem (CCommandMenuItem* item) override
	{
		log.push_back ("validate " + item->getTitle ().getString ());
		return false;
	}
	// Logs category and tag, giving for example "selected Zoom 3" for the item in
	// CommandItemHoldsItsTarget.
	bool onCommandMenuItemSelected (CCommandMenuItem* item) override
	{
		log.push_back ("selected " + item->getCommandCategory ().getString () + " " +
		               std::to_string (item->getTag ()));
		return true;
	}
	int references {1};
	std::vector<std::string> log;
};

// addEntry ("Zero", 0) inserts at index 0 and pushes the rest back: One at 1, the separator at 2,
// Two at 3 and the dash at 4, so index 5 and index -1 both give nullptr.
TEST (COptionMenuTest, EntriesSeparatorsAndFlags)
{
	auto menu = makeOwned<COptionMenu> ();
	menu->addEntry ("One");
	menu->addSeparator ();
	auto* checked = menu->addEntry (new CMenuItem ("Two", 5));
	checked->setChecked (true);
	menu->addEntry ("-");
	menu->addEntry ("Zero", 0);
	ASSERT_EQ (menu->getNbEntries (), 5);
	EXPECT_EQ (menu->getEntry (0)->getTitle (), "Zero");
	EXPECT_TRUE (menu->getEntry (2)->isSeparator ());
	EXPECT_TRUE (menu->getEntry (3)->isChecked ());
	EXPECT_EQ (menu->getEntry (3)->getTag (), 5);
	EXPECT_TRUE (menu->getEntry (4)->isSeparator ()) << "a dash title is a separator";
	EXPECT_EQ (menu->getEntry (5), nullptr);
	EXPECT_EQ (menu->getEntry (-1), nullptr);
	// The item was made with new and handed to the menu; a count of 1 shows the menu now holds the
	// only reference.
	EXPECT_EQ (checked->getNbReference (), 1) << "addEntry takes over the reference";
	EXPECT_TRUE (menu->isCheckEntry (0));
	EXPECT_FALSE (menu->isCheckEntry (2));
	// Removes "Zero", leaving four entries.
	EXPECT_TRUE (menu->removeEntry (0));
	EXPECT_EQ (menu->getNbEntries (), 4);
}

TEST (COptionMenuTest, CommandItemHoldsItsTarget)
{
	Target target;
	{
		// The Desc takes title, tag, target, category and command name in that order, as the
		// checks below read them back.
		CCommandMenuItem::Desc desc ("125%", 3, &target, "Zoom", "125%");
		auto item = owned (new CCommandMenuItem (desc));
		EXPECT_EQ (target.references, 2);
		EXPECT_EQ (item->getItemTarget (), &target);
		EXPECT_TRUE (item->isCommandCategory ("Zoom"));
		EXPECT_EQ (item->getCommandName (), "125%");
		EXPECT_EQ (item->getTag (), 3);
		// execute goes straight to the target's selection handler; the log afterwards shows that
		// no validation ran.
		item->execute ();
	}
	// Leaving the block releases the owned item, which gives back its hold on the target.
	EXPECT_EQ (target.references, 1);
	EXPECT_EQ (target.log, (std::vector<std::string> {"selected Zoom 3"}));
}

class OpenMenuTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// The frame has no parent and is opened on the offscreen platform, whose frame object lets
		// the tests inspect the open menu and choose entries without a real window.
		frame = new CFrame (CRect (0, 0, 100, 100), nullptr);
		frame->open (nullptr, PlatformType::kOffscreen);
		offscreen = OffscreenPlatformFrame::of (frame);
		menu = makeOwned<COptionMenu> ();
		// The root holds A (tag 0) at index 0 and the submenu "Sub" at index 1; the submenu holds
		// B (tag 7) at 0 and the disabled C (tag 8) at 1, so the path {1, 0} names B.
		menu->addEntry (new CCommandMenuItem ({"A", 0, &target, "Test", "A"}));
		auto submenu = makeOwned<COptionMenu> ();
		submenu->addEntry (new CCommandMenuItem ({"B", 7, &target, "Test", "B"}));
		auto* disabled = submenu->addEntry (new CCommandMenuItem ({"C", 8, &target, "Test", "C"}));
		disabled->setEnabled (false);
		menu->addEntry (submenu, "Sub");
	}
	void TearDown () override { frame->close (); }

	Target target;
	CFrame* frame {nullptr};
	OffscreenPlatformFrame* offscreen {nullptr};
	SharedPointer<COptionMenu> menu;
};

TEST_F (OpenMenuTest, PopupValidatesShowsAndChoosesThroughTheTarget)
{
	int callbacks = 0;
	// popup validates every item before showing, the submenu's items included; the callback counts
	// the choices that complete.
	ASSERT_TRUE (menu->popup (frame, CPoint (10, 20), [&] (COptionMenu*) { ++callbacks; }));
	EXPECT_EQ (target.log, (std::vector<std::string> {"validate A", "validate B", "validate C"}));
	EXPECT_EQ (offscreen->getOpenMenu (), menu.get ());
	EXPECT_EQ (offscreen->getOpenMenuLocation (), CPoint (10, 20));
	// A second popup while the menu is still open fails.
	EXPECT_FALSE (menu->popup (frame, CPoint ()));

	// Paths index the root first, then the submenu: {1} is Sub itself, {1, 1} is the disabled C
	// and {4} is past the end, so only {1, 0}, which is B with tag 7, gets chosen.
	EXPECT_FALSE (offscreen->chooseMenuEntry ({1})) << "a submenu item is no choice";
	EXPECT_FALSE (offscreen->chooseMenuEntry ({1, 1})) << "a disabled item is no choice";
	EXPECT_FALSE (offscreen->chooseMenuEntry ({4}));
	EXPECT_TRUE (offscreen->chooseMenuEntry ({1, 0}));
	EXPECT_EQ (target.log.back (), "selected Test 7");
	EXPECT_EQ (callbacks, 1);
	int32_t index = -1;
	// getLastItemMenu returns the menu that held the chosen item, here the submenu, and sets index
	// to the item's place within it.
	EXPECT_EQ (menu->getLastItemMenu (index), menu->getEntry (1)->getSubmenu ());
	EXPECT_EQ (index, 0);
	EXPECT_EQ (offscreen->getOpenMenu (), nullptr);
	EXPECT_FALSE (offscreen->chooseMenuEntry ({0})) << "the menu closed with the choice";
}

TEST_F (OpenMenuTest, AChoiceInTheMenuItselfLeavesNothingHoldingIt)
{
	ASSERT_TRUE (menu->popup (frame, CPoint ()));
	// Taken while the menu is shown, so the count includes the hold kept for the open menu.
	const int32_t references = menu->getNbReference ();
	EXPECT_TRUE (offscreen->chooseMenuEntry ({0}));
	EXPECT_EQ (target.log.back (), "selected Test 0");
	int32_t index = -1;
	// A choice in the root records the root itself as the last item menu.
	EXPECT_EQ (menu->getLastItemMenu (index), menu.get ());
	EXPECT_EQ (index, 0);
	EXPECT_EQ (menu->getNbReference (), references - 1)
	    << "the shown menu's reference is gone, no other came";
	menu = nullptr;
	// Dropping the test's pointer frees the menu and its items, and each item gives back its hold
	// on the target.
	EXPECT_EQ (target.references, 1) << "the menu and its items were released";
}

TEST_F (OpenMenuTest, DismissedMenuChoosesNothing)
{
	ASSERT_TRUE (menu->popup (frame, CPoint ()));
	// dismissMenu closes the menu without a choice, so chooseEntry afterwards fails and the log
	// keeps only the three validations from popup.
	offscreen->dismissMenu ();
	EXPECT_FALSE (menu->isOpen ());
	EXPECT_FALSE (menu->chooseEntry ({0}));
	EXPECT_EQ (target.log.size (), 3u) << "only the validations";
	// popup on a null frame fails.
	EXPECT_FALSE (menu->popup (nullptr, CPoint ()));
}

} // namespace
