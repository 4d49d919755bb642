// The desktop stand-in for the Java side's social networks.
//
//   "SocialLogin"(network)            logged; the network counts as signed in
//   "IsSocialAuthenticated"(network)  whether it was signed in this run
//   "SocialShare"(network, kind, json) logged; the request text is kept as
//                                     shares/share-NNN.json in the writable
//                                     folder and the picture its "imagePath"
//                                     names is copied beside it
//
// Every request is answered with success (code 0) through the native
// SocialCallback(kind, 0) at the start of the next frame of the running
// director; with no director the answers wait for RunSocialAnswers.
#pragma once

#include <string>

namespace java {

// Registered by RegisterStandIns.
void RegisterSocial();
// Drops unsent answers and forgets the signed-in networks.
void ResetSocial();

// Sends the answers due, from the calling thread.
void RunSocialAnswers();
int PendingSocialAnswers();

// The folder the shares are kept in: "shares/" in the writable folder.
std::string SharesFolder();

}  // namespace java
