#pragma once
// Customers as the seats, the registers and the waiting lines see them: one set of adapters per
// live customer, dropped (and taken out of every line) when the customer goes.
namespace game {

class Customer;
class ICheckoutCustomer;
class ISeatCustomer;
class IWaitAreaMember;
class Npc;
class WaitArea;

ISeatCustomer& SeatCustomerOf(Customer& customer);
ICheckoutCustomer& CheckoutCustomerOf(Customer& customer);
IWaitAreaMember& LineMemberOf(Npc& npc);
// The character stands in that line now: it is taken out of it when it goes.
void NoteJoinedLine(Npc& npc, WaitArea& line);
// The character is going: it leaves every line and its adapters are dropped.
void ForgetNpcViews(const Npc& npc);

}  // namespace game
