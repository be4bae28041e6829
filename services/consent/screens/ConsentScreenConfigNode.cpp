/*
 * Supplies the built-in HTML bodies that a new node's requestHtmlBody and managementHtmlBody start
 * from. Each accessor builds one string on its first call and returns a reference to that same
 * string afterwards. The node's member initializers copy it, so changing the text of one node
 * leaves the default and the other nodes untouched.
 */
#include "services/consent/screens/ConsentScreenConfigNode.h"

namespace Halvoran::Consent {

const std::string& ConsentScreenConfigNode::DefaultRequestHtmlBody() {
    // Being local to the function, the string is built when first asked for, so a node constructed
    // during another file's static initialization still gets the finished text. The adjacent
    // literals join without separators, so the line breaks between tags come only from the escapes
    // written inside them.
    static const std::string body =
    "<body style='font-family:sans-serif;font-size:1.75em;padding:1em;'>\n"
    "\t<h2>Thank you for downloading the game!</h2>\n"
    "\t<p style='text-align:justify;'>To continue offering free games and personalized ads, we ask you to consent to your data being processed. Tarvosk and its partners listed in the privacy policy will collect technical data from your device, including advertising ID and IP address, to ensure you receive high-quality content and ever improved gameplay experience.</p>\n"
    "\t<p>You can withdraw your consent in Settings at any time. Tarvosk and its partners collect such data to:</p>\n"
    "\t<ul>\n"
    "\t\t<li>generate gameplay statistics and improve our apps</li>\n"
    "\t\t<li>understand player interests and offer more personalized ads</li>\n"
    "\t\t<li>troubleshoot technical issues</li>\n"
    "\t</ul>\n"
    "\t<p style='text-align:justify;'>If you do not consent to your personal data being processed in the way described in our privacy policy, you will still be able to use our games. You will then receive random, non-personalized ads.</p>\n"
    "</body>";
    return body;
}

const std::string& ConsentScreenConfigNode::DefaultManagementHtmlBody() {
    // Apart from the missing heading the wording repeats the request body, so an edit to one has
    // to be made in the other as well if both screens are to describe the processing alike.
    static const std::string body =
    "<body style='font-family:sans-serif;font-size:1.75em;padding:1em;'>\n"
    "\t<p style='text-align:justify;'>To continue offering free games and personalized ads, we ask you to consent to your data being processed. Tarvosk and its partners listed in the privacy policy will collect technical data from your device, including advertising ID and IP address, to ensure you receive high-quality content and ever improved gameplay experience.</p>\n"
    "\t<p>You can withdraw your consent in Settings at any time. Tarvosk and its partners collect such data to:</p>\n"
    "\t<ul>\n"
    "\t\t<li>generate gameplay statistics and improve our apps</li>\n"
    "\t\t<li>understand player interests and offer more personalized ads</li>\n"
    "\t\t<li>troubleshoot technical issues</li>\n"
    "\t</ul>\n"
    "\t<p style='text-align:justify;'>If you do not consent to your personal data being processed in the way described in our privacy policy, you will still be able to use our games. You will then receive random, non-personalized ads.</p>\n"
    "</body>";
    return body;
}

}  // namespace Halvoran::Consent
