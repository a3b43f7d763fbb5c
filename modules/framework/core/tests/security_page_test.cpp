// The Security page on a KQ-40 document core with a scripted device: login
// and the sheet's lock, the password change, the factory reset, import.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/core/pages/property_sheet_model.h"
#include "modules/framework/core/pages/security_page.h"
#include "support/fake_page_site.h"
#include "support/harness.h"

namespace {

using fwtest::Bytes;
using fw::CSecurityDlg;
using fw::RequestHeader;

// Answers questions as told and records what the page asked of the sheet.
class SecuritySite : public fwtest::FakePageSite, public fw::SecuritySheet {
 public:
  fw::BoxAnswer MessageBox(int id, const std::string& text, fw::BoxStyle style) override {
    // The base class records the box, then a yes/no question gets the answer the test has set and
    // other boxes get Ok.
    FakePageSite::MessageBox(id, text, style);
    return style == fw::BoxStyle::YesNoQuestion ? answer : fw::BoxAnswer::Ok;
  }
  void CloseSheet() override { ++closes; }
  void QuerySiblings() override { ++refreshes; }
  void FocusControl(int id) override { focus = id; }
  // Ids come in the order the boxes were shown, so comparing the whole list also catches a box too
  // many or in the wrong place.
  std::vector<int> BoxIds() const {
    std::vector<int> ids;
    for (const auto& b : boxes) ids.push_back(b.id);
    return ids;
  }
  fw::BoxAnswer answer = fw::BoxAnswer::Yes;
  int closes = 0, refreshes = 0, focus = 0;
};

struct SecurityFixture : ::testing::Test {
  // The harness is declared before the page, so the page is destroyed first, while the document it
  // points to still exists.
  fwtest::Harness h;
  SecuritySite site;
  CSecurityDlg page;

  // A device that asks for "abcd" before it takes a write.
  void OpenDevice(bool locked, int commType = fw::kLinkEthernet) {
    auto device = fwtest::Kq40Device(1, 0x7F000002);
    if (locked) {
      device.password = "abcd";
      device.loginState = fw::kLoginRequired;
    }
    h.link.devices = {device};
    h.link.commType = commType;
    h.doc->SearchModules();
    // Order matters: the search finds the scripted device, the node must be open before the page
    // gets the document, and the page is initialised before it is activated.
    ASSERT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.SetSheet(&site);
    page.OnInitDialog();
    ASSERT_TRUE(page.OnSetActive());
    // Finding and opening the node already made traffic. It is dropped here so that the counts in
    // a test belong to the page's own actions.
    h.link.sentRequests.clear();
    h.link.opens = h.link.closes = 0;
  }
  std::vector<RequestHeader> SentHeaders() const {
    std::vector<RequestHeader> headers;
    // FromBytes gets a pointer without a length and so relies on a recorded request holding a
    // whole header.
    for (const Bytes& r : h.link.sentRequests) headers.push_back(RequestHeader::FromBytes(r.data()));
    return headers;
  }
  void TickModify(const std::string& password, const std::string& confirm) {
    page.m_modify = true;
    // The order is that of a user: the tick is set and announced first, then the two fields are
    // filled and their change is announced.
    page.OnModify();
    page.m_password = password;
    page.m_confirmPassword = confirm;
    page.OnNewPasswordChanged();
  }
};

TEST_F(SecurityFixture, WrongLoginKeepsTheLockAndTheRightOneLiftsTheSheetsVeto) {
  OpenDevice(true);
  // The filter page stands in for the rest of the sheet. It shares nothing with the Security page
  // but the document and the site, so its activation shows that the lock lives in the document.
  fw::PropertySheetModel sheet;
  auto filter = std::make_unique<fw::CIPFilterDlg>();
  filter->SetDocument(h.doc.get());
  filter->SetSite(&site);
  sheet.AddPage(std::move(filter));
  EXPECT_FALSE(sheet.Activate(0));
  EXPECT_TRUE(page.IsControlEnabled(CSecurityDlg::IDC_LOGIN_PASSWORD));
  EXPECT_TRUE(page.IsControlEnabled(CSecurityDlg::IDC_LOGIN));
  for (int id : {CSecurityDlg::IDC_MODIFY, CSecurityDlg::IDC_IMPORT, CSecurityDlg::IDC_EXPORT})
    EXPECT_FALSE(page.IsControlEnabled(id)) << id;

  page.m_loginPassword = "zzzz";
  page.OnLogin();
  EXPECT_EQ(site.BoxIds(), std::vector<int>{911});
  EXPECT_EQ(site.boxes[0].text, "Authentication failed");
  EXPECT_TRUE(h.doc->LoginRequired());
  // The typed text is cleared after a failure too, and the focus goes back to the field for
  // another try.
  EXPECT_EQ(page.m_loginPassword, "");
  EXPECT_EQ(site.focus, CSecurityDlg::IDC_LOGIN_PASSWORD);
  EXPECT_FALSE(sheet.Activate(0));

  site.boxes.clear();
  page.m_loginPassword = "abcd";
  page.OnLogin();
  EXPECT_TRUE(site.boxes.empty());
  EXPECT_FALSE(h.doc->LoginRequired());
  EXPECT_EQ(page.m_loginPassword, "");
  EXPECT_FALSE(page.IsControlEnabled(CSecurityDlg::IDC_LOGIN_PASSWORD));
  EXPECT_TRUE(page.IsControlEnabled(CSecurityDlg::IDC_MODIFY));
  EXPECT_TRUE(sheet.Activate(0));
  // Each login request carried its code once; no record keeps it.
  const auto headers = SentHeaders();
  // One request per login: a wrong password is answered, so it is not sent again.
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[1].CommandOrStatus(), fw::kCmdLogin);
  EXPECT_EQ(headers[1].LoginState(), fw::kLoginCarried);
  EXPECT_EQ(headers[1].Code(), fw::LoginCodeFromPassword("abcd"));
  // The code is wiped from the node's header and the work record, while the protocol keeps the
  // password text, which later writes need.
  EXPECT_EQ(h.nodes().Current()->header.Code(), fw::LoginCode{});
  EXPECT_EQ(h.protocol().WorkRecord().header.Code(), fw::LoginCode{});
  EXPECT_EQ(h.protocol().loginPassword, "abcd");
  // Both logins, the failed one included, open a link of their own and close it again.
  EXPECT_EQ(h.link.opens, 2);
  EXPECT_EQ(h.link.closes, 2);
}

TEST_F(SecurityFixture, LoginWhoseLinkDoesNotOpenEndsAfterTheDocumentsMessage) {
  OpenDevice(true);
  h.link.openResult = -1;
  page.m_loginPassword = "abcd";
  page.OnLogin();
  // The failed link is reported by the document through its own user interface. The page adds no
  // second message, but still clears the field and leaves the lock on.
  EXPECT_TRUE(site.boxes.empty());
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 904);
  EXPECT_TRUE(h.doc->LoginRequired());
  EXPECT_TRUE(h.link.sentRequests.empty());
  EXPECT_EQ(page.m_loginPassword, "");
}

TEST_F(SecurityFixture, FactorySettingIsGreyedWhileLockedOnlyOverEthernet) {
  // The four combinations of lock and link type; the box is closed in just one of them, locked
  // over Ethernet.
  struct Case { bool locked; int link; bool enabled; };
  const Case cases[] = {{true, fw::kLinkEthernet, false}, {true, fw::kLinkSerial, true},
                        {false, fw::kLinkEthernet, true}, {false, fw::kLinkSerial, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locked << " " << c.link);
    h.link.commType = c.link;
    // The lock is set directly in the document, with no device opened, and the page works out its
    // controls again in OnSetActive. That call succeeds even while locked, because login takes
    // place on this page.
    h.doc->SetLoginRequired(c.locked);
    page.SetDocument(h.doc.get());
    EXPECT_TRUE(page.OnSetActive());
    EXPECT_EQ(page.IsControlEnabled(CSecurityDlg::IDC_FACTORY_SETTING), c.enabled);
  }
}

TEST_F(SecurityFixture, BadNewPasswordsAreRefusedWithTheirMessageAndNothingIsSent) {
  OpenDevice(false);
  // Too short, not matching, short with an empty confirmation, and empty against filled. What
  // passes is four characters twice or, as the next test shows, two empty fields.
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "abc"}, {"abcd", "abce"}, {"ab", ""}, {"", "abcd"}, {"a", "a"}};
  for (const auto& [password, confirm] : cases) {
    SCOPED_TRACE(password);
    site.boxes.clear();
    TickModify(password, confirm);
    EXPECT_FALSE(page.OnApply());
    EXPECT_EQ(site.BoxIds(), std::vector<int>{910});
    EXPECT_EQ(site.boxes[0].text, "Password input error");
    EXPECT_EQ(page.m_password, "");
    EXPECT_EQ(page.m_confirmPassword, "");
    // The tick stays, so the user can type both fields again; false from OnApply keeps the sheet
    // open for that.
    EXPECT_TRUE(page.m_modify);
  }
  EXPECT_TRUE(h.link.sentRequests.empty());
  EXPECT_EQ(h.link.opens, 0);
  EXPECT_EQ(site.closes, 0);
}

TEST_F(SecurityFixture, GoodNewPasswordIsOneBlock0WriteOfItsBitThenTheSheetCloses) {
  OpenDevice(false);
  // A copy, because the node's own block may change with the write and could then no longer serve
  // as the value to compare with.
  const Bytes block0(h.nodes().Current()->Block(0).begin(), h.nodes().Current()->Block(0).end());
  // The empty password runs through the same path as a real one and is sent as four zero bytes.
  for (const char* password : {"wxyz", ""}) {
    SCOPED_TRACE(password);
    site.boxes.clear();
    h.link.sentRequests.clear();
    const int closes = site.closes;
    TickModify(password, password);
    EXPECT_TRUE(page.OnApply());
    ASSERT_EQ(h.link.sentRequests.size(), 1u);
    const Bytes& request = h.link.sentRequests[0];
    const auto header = RequestHeader::FromBytes(request.data());
    EXPECT_EQ(header.CommandOrStatus(), fw::kCmdWrite);
    EXPECT_EQ(header.BlockId(), 0);
    EXPECT_EQ(header.Mac(), h.nodes().Current()->header.Mac());
    // The block follows the header: bytes 0-3 are the mask, 48-51 the new code, and the 44 bytes
    // from 4 to 47 must be as the node held them.
    const std::uint8_t* payload = request.data() + RequestHeader::kSize;
    EXPECT_EQ(fw::GetBE32(payload), CSecurityDlg::kPasswordBit);
    const fw::LoginCode sent{payload[48], payload[49], payload[50], payload[51]};
    EXPECT_EQ(sent, fw::LoginCodeFromPassword(password));  // "" gives four zeros
    EXPECT_TRUE(std::equal(block0.begin() + 4, block0.begin() + 48, payload + 4));
    EXPECT_EQ(site.BoxIds(), std::vector<int>{918});
    EXPECT_EQ(site.closes, closes + 1);
    EXPECT_FALSE(page.m_modify);
    // The protocol switches to the new password after success, since the device will ask for that
    // one from now on.
    EXPECT_EQ(h.protocol().loginPassword, password);
    // Once sent, the new password stays in no record.
    auto work = h.protocol().WorkRecord().Block(0);
    // The "wxyz" round is the one that shows the wiping; for the empty password these four bytes
    // are zero anyway.
    EXPECT_TRUE(std::all_of(work.begin() + 48, work.begin() + 52, [](auto b) { return b == 0; }));
  }
}

TEST_F(SecurityFixture, ModifyTickedBeforeTheLockRefreshStillNamesThePassword) {
  OpenDevice(false);
  TickModify("wxyz", "wxyz");
  ASSERT_TRUE(page.OnSetActive());  // the sheet came back to the page: mask 0
  // Activating the page again has cleared the mask but not the tick. Apply must go by the tick and
  // set the password bit itself, or the write would name no field.
  EXPECT_EQ(page.PasswordMask(), 0u);
  EXPECT_TRUE(page.OnApply());
  ASSERT_EQ(h.link.sentRequests.size(), 1u);
  EXPECT_EQ(fw::GetBE32(h.link.sentRequests[0].data() + RequestHeader::kSize),
            CSecurityDlg::kPasswordBit);
}

TEST_F(SecurityFixture, FailedPasswordChangeShows908ClosesAndKeepsTheLoginPassword) {
  OpenDevice(false);
  h.protocol().loginPassword = "old1";
  // An emptied reply plays a device that stays silent after the request has gone out.
  h.link.tamper = [](Bytes& reply, int) { reply.clear(); };
  TickModify("wxyz", "wxyz");
  // Apply returns true even for a failed change: the fields were valid, and the failure is told by
  // the message.
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(site.BoxIds(), std::vector<int>{908});
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].text, "Modify failed");
  EXPECT_EQ(site.closes, 1);
  // The device did not take the new password: writes go on with the old one.
  EXPECT_EQ(h.protocol().loginPassword, "old1");

  site.boxes.clear();
  h.link.openResult = -1;
  TickModify("abcd", "abcd");
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(h.ui.boxes.back().id, 904);
  // Two messages by two ways: the document reports the link with 904 and the page adds 905. The
  // request was not sent, so the sheet is not closed.
  EXPECT_EQ(site.BoxIds(), std::vector<int>{905});
  EXPECT_EQ(site.closes, 1);  // nothing sent: the sheet stays
}

TEST_F(SecurityFixture, UntickedModifyAppliesNothing) {
  OpenDevice(false);
  TickModify("wxyz", "wxyz");
  page.m_modify = false;
  page.OnModify();
  // Taking the tick away drops what was typed, so Apply finds nothing to do and still succeeds.
  EXPECT_EQ(page.m_password, "");
  EXPECT_FALSE(page.IsControlEnabled(CSecurityDlg::IDC_PASSWORD));
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(h.link.sentRequests.empty());
  EXPECT_EQ(site.closes, 0);
}

TEST_F(SecurityFixture, FactoryResetAsksFirstAndClosesTheSheetAfterEitherOutcome) {
  OpenDevice(false);
  site.answer = fw::BoxAnswer::No;
  page.m_factorySetting = true;
  page.OnFactorySetting();
  EXPECT_EQ(site.BoxIds(), std::vector<int>{917});
  EXPECT_EQ(site.boxes[0].text, "Return to factory setting");
  // Answering No takes the tick out again; otherwise the box would show a reset that was not asked
  // for.
  EXPECT_FALSE(page.m_factorySetting);
  EXPECT_TRUE(h.link.sentRequests.empty());
  EXPECT_EQ(site.closes, 0);

  struct Case { int openResult; bool silent; int result; };
  // A device that answers, one that stays silent and a link that does not open. The last two end
  // with the same message, and the sheet closes in all three.
  const Case cases[] = {{1, false, 918}, {1, true, 919}, {-1, false, 919}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    site.boxes.clear();
    site.answer = fw::BoxAnswer::Yes;
    h.link.openResult = c.openResult;
    // The handler reads the current case by reference and is replaced in each round, so it must
    // not be called once this test's table is gone.
    h.link.tamper = [&c](Bytes& reply, int) { if (c.silent) reply.clear(); };
    h.link.sentRequests.clear();
    const int closes = site.closes;
    page.m_factorySetting = true;
    page.OnFactorySetting();
    EXPECT_EQ(site.BoxIds(), (std::vector<int>{917, c.result}));
    EXPECT_EQ(site.closes, closes + 1);
    const auto headers = SentHeaders();
    if (c.openResult < 0) {
      EXPECT_TRUE(headers.empty());
    } else {
      ASSERT_FALSE(headers.empty());
      // Just the first request is checked, since a silent device may be asked more than once.
      EXPECT_EQ(headers[0].CommandOrStatus(), fw::kCmdFactoryReset);
    }
    // Success clears the tick; after a failure it stays.
    EXPECT_EQ(page.m_factorySetting, c.result != 918);
  }
  EXPECT_EQ(h.link.opens, h.link.closes + 1);  // the link that never opened is not closed
}

TEST_F(SecurityFixture, ImportRefreshesTheSheetWhateverItsOutcome) {
  OpenDevice(false);
  const std::string path = h.dir.path() + "/node.kq4";
  // The import below needs a real file, so the node's own configuration is exported first.
  ASSERT_TRUE(h.doc->ExportNodeConfigTo(path));
  h.ui.chosenPath.reset();  // cancelled
  page.OnImport();
  // The refresh is asked for even when the file dialog was cancelled.
  EXPECT_EQ(site.refreshes, 1);

  fw::CIPFilterDlg filter;
  filter.SetDocument(h.doc.get());
  filter.SetSite(&site);
  filter.OnInitDialog();
  h.ui.chosenPath = path;
  page.OnImport();
  EXPECT_EQ(site.refreshes, 2);
  // What the sheet's refresh does to a created page after an import.
  filter.OnQuerySiblings();
  EXPECT_EQ(filter.Mask(0), 0xFF800000u);
  EXPECT_TRUE(filter.IsModified());
}

}  // namespace
