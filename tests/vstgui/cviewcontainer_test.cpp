/*
 * Tests how a view container owns its children. Adding a view takes over the reference it was
 * created with. Removing a view either releases it or hands its reference back to the caller, and
 * destroying the container destroys the children it still holds. TrackedView bumps a caller's
 * counter in its destructor, so the tests see exactly when each view goes away. Other tests check
 * hit-testing through nested containers and that copying a container also copies its children.
 */
#include "vstgui/lib/cviewcontainer.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// Counts its own destruction.
class TrackedView : public CView
{
public:
	// The counter is held by reference, so it has to outlive the view; each test declares it
	// before the container.
	TrackedView (const CRect& size, int& destroyedCount) : CView (size), destroyed (destroyedCount)
	{}
	~TrackedView () noexcept override { ++destroyed; }

private:
	int& destroyed;
};

TEST (CViewContainerTest, OwnsItsChildren)
{
	int destroyed = 0;
	{
		CViewContainer container (CRect (0, 0, 100, 100));
		auto* child = new TrackedView (CRect (0, 0, 10, 10), destroyed);
		EXPECT_TRUE (container.addView (child));
		EXPECT_FALSE (container.addView (child)) << "a view has one parent";
		EXPECT_EQ (child->getNbReference (), 1) << "addView takes over the creation reference";
		EXPECT_EQ (child->getParentView (), &container);
		EXPECT_EQ (container.getNbViews (), 1u);
		EXPECT_EQ (destroyed, 0);
	}
	EXPECT_EQ (destroyed, 1);
}

TEST (CViewContainerTest, RemoveWithOrWithoutForget)
{
	int destroyed = 0;
	CViewContainer container (CRect (0, 0, 100, 100));
	auto* kept = new TrackedView (CRect (0, 0, 10, 10), destroyed);
	auto* dropped = new TrackedView (CRect (0, 0, 10, 10), destroyed);
	container.addView (kept);
	container.addView (dropped);

	// With false, removeView keeps the view alive and hands its reference to the caller, who has
	// to forget it later, as the end of the test does.
	EXPECT_TRUE (container.removeView (kept, false));
	EXPECT_EQ (kept->getParentView (), nullptr);
	EXPECT_EQ (kept->getNbReference (), 1) << "the reference passes back to the caller";
	// The default removal forgets the view. Since the container held its only reference, the view
	// is destroyed at once, and a second removal fails.
	EXPECT_TRUE (container.removeView (dropped));
	EXPECT_EQ (destroyed, 1);
	EXPECT_FALSE (container.removeView (dropped));
	kept->forget ();
	EXPECT_EQ (destroyed, 2);
}

// inner sits at (50, 50) in outer, so outer's (60, 60) is (10, 10) in inner, which lies in below
// (0 to 40) but not in above (20 to 60). Outer's (75, 75) is (25, 25), which lies in both, and
// above, added later, wins.
TEST (CViewContainerTest, GetViewAtUsesChildCoordinatesAndTheTopmostChild)
{
	CViewContainer outer (CRect (0, 0, 200, 200));
	auto* inner = new CViewContainer (CRect (50, 50, 150, 150));
	auto* below = new CView (CRect (0, 0, 40, 40));
	auto* above = new CView (CRect (20, 20, 60, 60));
	inner->addView (below);
	inner->addView (above);
	outer.addView (inner);

	EXPECT_EQ (outer.getViewAt (CPoint (60, 60)), inner);
	EXPECT_EQ (outer.getViewAt (CPoint (60, 60), GetViewOptions ().deep ()), below);
	EXPECT_EQ (outer.getViewAt (CPoint (75, 75), GetViewOptions ().deep ()), above);
	EXPECT_EQ (outer.getViewAt (CPoint (10, 10)), nullptr);
	above->setMouseEnabled (false);
	EXPECT_EQ (outer.getViewAt (CPoint (75, 75), GetViewOptions ().deep ().mouseEnabled ()), below);
}

TEST (CViewContainerTest, CopyCopiesTheChildren)
{
	CViewContainer container (CRect (0, 0, 100, 100));
	container.setBackgroundColor (CColor (1, 2, 3, 4));
	container.addView (new CView (CRect (1, 1, 5, 5)));
	// newCopy returns a new object with a fresh reference that owned takes over. The copy's child
	// is a different view of the same size, and its parent is the copy.
	auto copy = owned (static_cast<CViewContainer*> (container.newCopy ()));
	EXPECT_EQ (copy->getBackgroundColor (), CColor (1, 2, 3, 4));
	ASSERT_EQ (copy->getNbViews (), 1u);
	EXPECT_NE (copy->getView (0), container.getView (0));
	EXPECT_EQ (copy->getView (0)->getViewSize (), CRect (1, 1, 5, 5));
	EXPECT_EQ (copy->getView (0)->getParentView (), copy.get ());
}

} // namespace
