#include "grading/Grading.h"

#include <array>

namespace vexlo {

const std::string& hitLabel(int hits)
{
    static const std::array<std::string, 15> labels = {
        "Noll ratt pa rader: ", "Ett ratt pa rader: ",  "Tva ratt pa rader: ",
        "Tre ratt pa rader: ",  "Fyra ratt pa rader: ", "Fem ratt pa rader: ",
        "Sex ratt pa rader: ",  "Sju ratt pa rader: ",  "Atta ratt pa rader: ",
        "Nio ratt pa rader: ",  "Tio ratt pa rader: ",  "Elva ratt pa rader: ",
        "Tolv ratt pa rader: ", "Tretton ratt pa rader: ", "Fjorton ratt pa rader: ",
    };
    static const std::string none;
    if (hits < 0 || hits >= static_cast<int>(labels.size()))
        return none;
    return labels[static_cast<std::size_t>(hits)];
}

const char* const IncompleteRowMessage =
    "Du MÅSTE kryssa i alla matcher för att kunna rätta!\r\n"
    "\r\n"
    "Om du har en ofullständig rad du vill rätta:\r\n"
    "klicka i 'Rätta ofullständig rad' och försök igen!";

const char* incompleteRowCaption(int firstMatchWithoutSign)
{
    return firstMatchWithoutSign == 1 ? "Rättning!!" : "Rättning!";
}

} // namespace vexlo
