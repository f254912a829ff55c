// SPDX-License-Identifier: GPL-3.0-or-later

// The log-in figure: from the press of Log In to the list of 50 titles painted,
// against the floor's list of the same statement painted in a bare QListView, and
// against the floor's list alone, to which Tomaret's time until its handler has
// filled the list compares, neither side having painted.

#include "CatalogBench.h"

#include "res/resource.h"

Figure CatalogBench::LogIn()
{
    UseTable("bench_small");
    Figure figure{"log in, 50 titles painted", "floor + 50 rows in a bare QListView", 1.2};
    figure.rawTarget = 1.3;
    Pairs(figure, quickRounds_,
          [&] {
              floorModel_.Clear();  // empty, as the logged-out dialog's list is
              Settle();
              double raw = 0;
              const double painted = FloorListPainted(ListTitlesText, nullptr, raw);
              figure.rawFloor.push_back(raw);
              return painted;
          },
          [&] {
              dialog_.OnProgramLogout();
              Settle();
              SetText(IDC_LOGIN_ID, user_);
              SetText(IDC_PASSWORD, password_);
              Settle();  // what the typing changed is painted before the press
              const auto start = Clock::now();
              listWatch_.Arm([&] { return list_->model()->rowCount() > 0; });
              Click(IDC_LOGIN);
              // The handler has returned: the list holds its titles, none painted yet.
              figure.rawTomaret.push_back(MsSince(start));
              Require(listWatch_.Wait(), "the list after log-in was never painted");
              return MsSince(start);
          });
    return figure;
}
