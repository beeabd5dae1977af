#pragma once

#include <cstdlib>
#include <memory>

namespace VSTGUI {
namespace X11 {

/** An xcb reply or event, which the caller owns and frees with std::free. */
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype (&std::free)>;

/** Takes ownership of an xcb reply or event; null gives an empty pointer. */
template <typename Reply>
ReplyPtr<Reply> take (Reply* reply)
{
	return ReplyPtr<Reply> (reply, &std::free);
}

} // namespace X11
} // namespace VSTGUI
