#include <QtTest>

#include "devices/device_answers.h"
#include "devices/discovery_message.h"
#include "devices/login_answer.h"
#include "devices/soap_message.h"

using namespace TarnClient;  // NOLINT: a test of nothing but these

// What devices say, and what only looks like it.
class DeviceAnswersTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void DocumentsThatAreNotRead_data();
  void DocumentsThatAreNotRead();
  void NamesCountWithTheirNamespace();
  void AMessageCarriesAnyText();
  void TheTokenIsThatOfTheStandard();
  void Logins_data();
  void Logins();
  void FaultsAndRefusals_data();
  void FaultsAndRefusals();
  void Clocks_data();
  void Clocks();
  void StreamsByKind_data();
  void StreamsByKind();
  void LensesWithoutEndAreNotAsked();
  void Addresses_data();
  void Addresses();
  void StreamAddresses_data();
  void StreamAddresses();
  void ServicesStayOnTheMachine_data();
  void ServicesStayOnTheMachine();
  void AnswersToASearch_data();
  void AnswersToASearch();
};

namespace {

constexpr char kSpaces[] =
    "xmlns:s='http://www.w3.org/2003/05/soap-envelope' xmlns:tt='http://www.onvif.org/ver10/schema' "
    "xmlns:d='http://www.onvif.org/ver10/device/wsdl' xmlns:m='http://www.onvif.org/ver20/media/wsdl' "
    "xmlns:o='http://www.onvif.org/ver10/media/wsdl' xmlns:a='http://schemas.xmlsoap.org/ws/2004/08/addressing' "
    "xmlns:w='http://schemas.xmlsoap.org/ws/2005/04/discovery'";

QByteArray InSpaces(const QByteArray& element, const QByteArray& content) {
  return "<" + element + " " + kSpaces + ">" + content + "</" + element + ">";
}

XmlNode Node(const QByteArray& element, const QByteArray& content) {
  return ReadXml(InSpaces(element, content)).value_or(XmlNode());
}

QByteArray Envelope(const QByteArray& body, const QByteArray& header = {}) {
  return InSpaces("s:Envelope", "<s:Header>" + header + "</s:Header><s:Body>" + body + "</s:Body>");
}

}  // namespace

void DeviceAnswersTest::DocumentsThatAreNotRead_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("nothing") << QByteArray();
  QTest::newRow("a page of the web") << QByteArray("<html><p>Router<br></html>");
  QTest::newRow("cut short") << QByteArray("<a><b>text</b>");
  QTest::newRow("two roots") << QByteArray("<a/><b/>");
  QTest::newRow("bytes") << QByteArray(1000, '\xff');
  QTest::newRow("declared types") << QByteArray("<!DOCTYPE a><a/>");
  QTest::newRow("entities that grow") << QByteArray(
      "<!DOCTYPE a [<!ENTITY b 'bbbbbbbb'><!ENTITY c '&b;&b;&b;'>]><a>&c;</a>");
  QTest::newRow("a file of ours") << QByteArray("<!DOCTYPE a [<!ENTITY b SYSTEM 'file:///etc/passwd'>]><a>&b;</a>");
  QTest::newRow("an unknown entity") << QByteArray("<a>&nbsp;</a>");
  QTest::newRow("too deep") << QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000);
  QTest::newRow("too many") << "<r>" + QByteArray("<a/>").repeated(200000) + "</r>";
  QTest::newRow("too large") << "<a>" + QByteArray(kLargestXml, 'x') + "</a>";
  QTest::newRow("a prefix of no namespace") << QByteArray("<s:a/>");
}

void DeviceAnswersTest::DocumentsThatAreNotRead() {
  QFETCH(QByteArray, bytes);
  QVERIFY(!ReadXml(bytes));
  QVERIFY(ReadSoap(bytes).kind == SoapAnswer::Kind::NoSoap);
}

void DeviceAnswersTest::NamesCountWithTheirNamespace() {
  const XmlNode root = ReadXml("<r xmlns='urn:a' xmlns:x='urn:b'><n>1</n><x:n x:k='no' k='yes'>2</x:n></r>").value();
  QCOMPARE(root.Child("urn:b", "n").text, QStringLiteral("2"));
  QCOMPARE(root.Child("urn:b", "n").Attribute("k"), QStringLiteral("yes"));
  QCOMPARE(root.Children("urn:", "n").size(), size_t(2));
  QVERIFY(root.Child("urn:c", "n").IsNull());
  QVERIFY(root.Child("urn:c", "n").Child("urn:a", "n").IsNull());
}

void DeviceAnswersTest::AMessageCarriesAnyText() {
  const QString hostile = QStringLiteral("</x><y a=\"1\">&amp; ]]> \u00e4\U0001F4F7");
  const QByteArray bytes = SoapMessage(UserToken{hostile, hostile, QDateTime::currentDateTimeUtc(), "n"},
                                       SimpleBody(Onvif::kPtz, "GotoPreset", {{"PresetToken", hostile}}));
  const XmlNode root = ReadXml(bytes).value();
  const XmlNode& token = root.Child(Onvif::kSoap, "Header").children.at(0).children.at(0);
  QCOMPARE(token.Child("", "Username").text, hostile);
  QVERIFY(!bytes.contains(hostile.toUtf8()));
  QCOMPARE(ReadSoap(bytes).body.Child(Onvif::kPtz, "PresetToken").text, hostile);
}

// The worked example that the makers of the standard have published for programmers.
void DeviceAnswersTest::TheTokenIsThatOfTheStandard() {
  const UserToken token{QStringLiteral("user"), QStringLiteral("userpassword"),
                        QDateTime(QDate(2010, 9, 16), QTime(7, 50, 45), Qt::UTC),
                        QByteArray::fromBase64("LKqI6G/AikKCQrN0zqZFlg==")};
  QCOMPARE(token.Digest().toBase64(), QByteArray("tuOSpGlFlIXsozq4HFNeeGeFLEI="));
  QVERIFY(SoapMessage(token, SimpleBody(Onvif::kDevice, "GetScopes")).contains("2010-09-16T07:50:45Z"));
}

void DeviceAnswersTest::Logins_data() {
  QTest::addColumn<QByteArray>("challenge");
  QTest::addColumn<bool>("is_encrypted");
  QTest::addColumn<QByteArray>("answer");  // a part of it; empty: none
  // The worked examples of RFC 7616.
  const QByteArray common =
      "Digest realm=\"http-auth@example.org\", qop=\"auth, auth-int\","
      " nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\", "
      "opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\"";
  const QByteArray md5 = common + ", algorithm=MD5", sha = common + ", algorithm=SHA-256";
  const QByteArray by_md5 = "8ca523f5e9506fed4657c9700eebdbec";
  const QByteArray by_sha = "753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1";
  QTest::newRow("md5") << md5 << false << by_md5;
  QTest::newRow("sha-256") << sha << false << by_sha;
  QTest::newRow("the first of two") << sha + ", " + md5 << false << by_sha;
  QTest::newRow("the one we know") << common + ", algorithm=SHA-512-256, " + md5 << false << by_md5;
  QTest::newRow("unless named it is md5") << common << false << by_md5;
  QTest::newRow("digest before the password") << "Basic realm=\"a\", " + md5 << true << by_md5;
  QTest::newRow("the password in secret")
      << QByteArray("Basic realm=\"a\"") << true << QByteArray("Basic TXVmYXNhOkNpcmNsZSBvZiBMaWZl");
  QTest::newRow("not the password for all to hear") << QByteArray("Basic realm=\"a\"") << false << QByteArray();
  QTest::newRow("whole bodies only") << QByteArray(md5).replace("auth, auth-int", "auth-int") << false << QByteArray();
  QTest::newRow("quotes without end") << QByteArray("Digest realm=\"a, nonce=\\") << false << QByteArray("Digest ");
  QTest::newRow("noise") << QByteArray("=,\"=\"\\") << true << QByteArray();
  QTest::newRow("nothing") << QByteArray() << true << QByteArray();
}

void DeviceAnswersTest::Logins() {
  QFETCH(QByteArray, challenge);
  QFETCH(bool, is_encrypted);
  QFETCH(QByteArray, answer);
  const QByteArray made =
      LoginAnswer(challenge, {QStringLiteral("Mufasa"), QStringLiteral("Circle of Life"), "GET", "/dir/index.html",
                              "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ", is_encrypted});
  QCOMPARE(made.isEmpty(), answer.isEmpty());
  QVERIFY2(made.contains(answer), made.constData());
}

void DeviceAnswersTest::FaultsAndRefusals_data() {
  QTest::addColumn<QByteArray>("codes");
  QTest::addColumn<bool>("is_refusal");
  const QByteArray sender = "<s:Value>s:Sender</s:Value>";
  QTest::newRow("no code") << QByteArray() << false;
  QTest::newRow("unknown call") << sender + "<s:Subcode><s:Value>ter:ActionNotSupported</s:Value></s:Subcode>" << false;
  QTest::newRow("user") << sender + "<s:Subcode><s:Value>ter:NotAuthorized</s:Value></s:Subcode>" << true;
  QTest::newRow("deeper") << sender +
                                 "<s:Subcode><s:Value>ter:InvalidArgVal</s:Value><s:Subcode><s:Value>"
                                 "ter:NotAuthorized</s:Value></s:Subcode></s:Subcode>"
                          << true;
  QTest::newRow("security") << QByteArray("<s:Value>wsse:FailedAuthentication</s:Value>") << true;
}

void DeviceAnswersTest::FaultsAndRefusals() {
  QFETCH(QByteArray, codes);
  QFETCH(bool, is_refusal);
  const SoapAnswer answer = ReadSoap(
      Envelope("<s:Fault><s:Code>" + codes + "</s:Code><s:Reason><s:Text>Not\n now</s:Text></s:Reason></s:Fault>"));
  QCOMPARE(answer.kind == SoapAnswer::Kind::Refusal, is_refusal);
  QCOMPARE(answer.kind == SoapAnswer::Kind::Fault, !is_refusal);
  QCOMPARE(answer.fault, QStringLiteral("Not now"));
}

void DeviceAnswersTest::Clocks_data() {
  QTest::addColumn<QByteArray>("utc");
  QTest::addColumn<QDateTime>("time");
  const QByteArray date = "<tt:Date><tt:Year>2024</tt:Year><tt:Month>2</tt:Month><tt:Day>29</tt:Day></tt:Date>";
  const QByteArray time = "<tt:Time><tt:Hour>23</tt:Hour><tt:Minute>5</tt:Minute><tt:Second>60</tt:Second></tt:Time>";
  QTest::newRow("leap second") << date + time << QDateTime(QDate(2024, 2, 29), QTime(23, 5, 59), Qt::UTC);
  QTest::newRow("no time") << date << QDateTime();
  QTest::newRow("no day") << QByteArray(date).replace("29", "30") + time << QDateTime();
  QTest::newRow("no number") << QByteArray(date).replace("2024", "new") + time << QDateTime();
}

void DeviceAnswersTest::Clocks() {
  QFETCH(QByteArray, utc);
  QFETCH(QDateTime, time);
  const XmlNode answer = Node("d:GetSystemDateAndTimeResponse", "<d:SystemDateAndTime><tt:UTCDateTime>" + utc +
                                                                    "</tt:UTCDateTime></d:SystemDateAndTime>");
  QCOMPARE(ReadDeviceTime(answer).isValid(), time.isValid());
  QVERIFY(!time.isValid() || ReadDeviceTime(answer) == time);
}

void DeviceAnswersTest::StreamsByKind_data() {
  QTest::addColumn<QByteArray>("profiles");  // token:codec:width:height
  QTest::addColumn<QByteArray>("streams");
  QTest::newRow("largest first") << QByteArray("a:H264:320:240 b:H265:1920:1080 c:H264:640:480") << QByteArray("b c a");
  QTest::newRow("three at most") << QByteArray("a:H264:1:1 b:H264:2:2 c:H264:3:3 d:H264:4:4") << QByteArray("d c b");
  QTest::newRow("one of a size") << QByteArray("a:H264:640:480 b:H265:640:480") << QByteArray("a");
  QTest::newRow("video before pictures") << QByteArray("a:JPEG:1920:1080 b:H264:640:480") << QByteArray("b");
  QTest::newRow("pictures else") << QByteArray("a:JPEG:1920:1080 b:MPEG4:640:480") << QByteArray("a");
  QTest::newRow("written small") << QByteArray("a:h264:640:480") << QByteArray("a");
  QTest::newRow("nothing to show") << QByteArray("a::640:480 b:MPEG4:640:480") << QByteArray();
  QTest::newRow("no name") << QByteArray(":H264:640:480") << QByteArray();
  QTest::newRow("sizes of no picture") << QByteArray("a:H264:-5:x b:H264:99999999999:2 c:H264:8:6")
                                       << QByteArray("c a b");
  QTest::newRow("none") << QByteArray() << QByteArray();
}

void DeviceAnswersTest::StreamsByKind() {
  QFETCH(QByteArray, profiles);
  QFETCH(QByteArray, streams);
  QByteArray newer, older;
  for (const QByteArray& profile : profiles.split(' ')) {
    const QList<QByteArray> parts = profile.split(':') << QByteArray() << QByteArray() << QByteArray();
    const QByteArray encoder = "<tt:Encoding>" + parts[1] + "</tt:Encoding><tt:Resolution><tt:Width>" + parts[2] +
                               "</tt:Width><tt:Height>" + parts[3] + "</tt:Height></tt:Resolution>";
    newer += "<m:Profiles token='" + parts[0] + "'><m:Configurations><m:VideoEncoder>" + encoder +
             "</m:VideoEncoder><m:PTZ token='p'/></m:Configurations></m:Profiles>";
    older += "<o:Profiles token='" + parts[0] + "'><tt:VideoEncoderConfiguration>" + encoder +
             "</tt:VideoEncoderConfiguration><tt:PTZConfiguration/></o:Profiles>";
  }
  for (const std::vector<DeviceProfile>& read :
       {ReadProfiles2(Node("m:GetProfilesResponse", newer)), ReadProfiles1(Node("o:GetProfilesResponse", older))}) {
    QByteArrayList tokens;
    for (const DeviceLens& lens : LensesOf(read)) {
      QVERIFY(!lens.ptz_profile.isEmpty());
      for (const DeviceProfile& stream : lens.streams) {
        tokens.append(stream.token.toUtf8());
      }
    }
    QCOMPARE(tokens.join(' '), streams);
  }
}

void DeviceAnswersTest::LensesWithoutEndAreNotAsked() {
  std::vector<DeviceProfile> profiles;
  for (int lens = 0; lens < 8000; ++lens) {
    profiles.push_back(
        {QString::number(lens), QString::number(lens % 4000), QStringLiteral("H264"), QSize(lens + 1, 9)});
  }
  const std::vector<DeviceLens> lenses = LensesOf(profiles);
  QCOMPARE(lenses.size(), size_t(64));
  QCOMPARE(lenses.back().streams.size(), size_t(2));
  QCOMPARE(lenses.back().streams[1].token, QStringLiteral("63"));
}

void DeviceAnswersTest::Addresses_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("url");
  const auto row = [](const char* typed, const char* url) {
    QTest::newRow(typed) << QString::fromLatin1(typed) << QString::fromLatin1(url);
  };
  row(" 10.0.0.7 ", "http://10.0.0.7/onvif/device_service");
  row("camera:8080", "http://camera:8080/onvif/device_service");
  row("[fe80::1]:80", "http://[fe80::1]:80/onvif/device_service");
  row("https://camera/", "https://camera/onvif/device_service");
  row("http://camera/a/b?c=1", "http://camera/a/b?c=1");
  row("http://user:secret@camera", "http://camera/onvif/device_service");
  row("", "");
  row("rtsp://camera", "");
  row("camera:port", "");
  row("file:///etc/passwd", "");
  row("two words", "");
}

void DeviceAnswersTest::Addresses() {
  QFETCH(QString, typed);
  QFETCH(QString, url);
  QCOMPARE(DeviceAddress(typed).toString(), url);
}

void DeviceAnswersTest::StreamAddresses_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("url");
  QTest::newRow("plain") << QByteArray("rtsp://10.0.0.7:554/a?b=1&amp;c=2") << "rtsp://10.0.0.7:554/a?b=1&c=2";
  QTest::newRow("secure") << QByteArray("rtsps://camera/a") << "rtsps://camera/a";
  QTest::newRow("with a password") << QByteArray("rtsp://user:secret@camera/a") << "rtsp://camera/a";
  QTest::newRow("a file") << QByteArray("file:///etc/passwd") << "";
  QTest::newRow("a list of files") << QByteArray("concat:/etc/passwd") << "";
  QTest::newRow("no machine") << QByteArray("rtsp:///a") << "";
  QTest::newRow("nothing") << QByteArray() << "";
}

void DeviceAnswersTest::StreamAddresses() {
  QFETCH(QByteArray, text);
  QFETCH(QString, url);
  QCOMPARE(ReadStreamAddress(Node("m:GetStreamUriResponse", "<m:Uri> " + text + "\n</m:Uri>")).toString(), url);
  QCOMPARE(ReadStreamAddress(Node("o:GetStreamUriResponse", "<o:MediaUri><tt:Uri>" + text + "</tt:Uri></o:MediaUri>"))
               .toString(),
           url);
}

void DeviceAnswersTest::ServicesStayOnTheMachine_data() {
  QTest::addColumn<QString>("named");
  QTest::addColumn<QString>("asked");
  QTest::newRow("there") << "http://10.0.0.7:90/media"
                         << "http://10.0.0.7:90/media";
  QTest::newRow("behind a router") << "http://192.168.0.2/media?a=1"
                                   << "http://10.0.0.7:81/media?a=1";
  QTest::newRow("in the clear") << "https://10.0.0.7/media"
                                << "http://10.0.0.7:81/media";
  QTest::newRow("none") << ""
                        << "";
}

void DeviceAnswersTest::ServicesStayOnTheMachine() {
  QFETCH(QString, named);
  QFETCH(QString, asked);
  QCOMPARE(ServiceOn(QUrl(QStringLiteral("http://10.0.0.7:81/onvif/device_service")), QUrl(named)).toString(), asked);
}

void DeviceAnswersTest::AnswersToASearch_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("found");  // service, name, place
  const QByteArray related = "<a:RelatesTo>urn:uuid:1</a:RelatesTo>";
  const QByteArray id = "<a:EndpointReference><a:Address>urn:uuid:9</a:Address></a:EndpointReference>";
  const auto matches = [&](const QByteArray& match, const QByteArray& header) {
    return Envelope("<w:ProbeMatches><w:ProbeMatch>" + match + "</w:ProbeMatch></w:ProbeMatches>", header);
  };
  const QByteArray scopes =
      "<w:Scopes>onvif://www.onvif.org/type/video_encoder onvif://www.onvif.org/name/North%20gate%0A"
      " onvif://www.onvif.org/location/Hall</w:Scopes>";
  QTest::newRow("by the sender's address")
      << matches(id + scopes + "<w:XAddrs>http://192.168.0.2/onvif http://10.0.0.7/onvif</w:XAddrs>", related)
      << "http://10.0.0.7/onvif|North gate|Hall";
  QTest::newRow("by another one") << matches(id + "<w:XAddrs>http://192.168.0.2/onvif</w:XAddrs>", related)
                                  << "http://192.168.0.2/onvif||";
  QTest::newRow("without an identity") << matches("<w:XAddrs>http://10.0.0.7/onvif</w:XAddrs>", related)
                                       << "http://10.0.0.7/onvif||";
  QTest::newRow("no address") << matches(id + scopes, related) << "";
  QTest::newRow("an address of another kind") << matches(id + "<w:XAddrs>file:///etc/passwd</w:XAddrs>", related) << "";
  QTest::newRow("to somebody else's question")
      << matches(id + "<w:XAddrs>http://10.0.0.7/onvif</w:XAddrs>", "<a:RelatesTo>urn:uuid:2</a:RelatesTo>") << "";
  QTest::newRow("a question") << ProbeMessage(QStringLiteral("urn:uuid:1")) << "";
  QTest::newRow("noise") << QByteArray("M-SEARCH * HTTP/1.1") << "";
}

void DeviceAnswersTest::AnswersToASearch() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, found);
  QStringList texts;
  for (const DeviceFound& device :
       ReadProbeMatches(bytes, {QStringLiteral("urn:uuid:1")}, QHostAddress(QStringLiteral("10.0.0.7")))) {
    QVERIFY(!device.id.isEmpty());
    texts.append(QStringList{device.service.toString(), device.name, device.place}.join(QLatin1Char('|')));
  }
  QCOMPARE(texts.join(QLatin1Char(' ')), found);
}

QTEST_APPLESS_MAIN(DeviceAnswersTest)
#include "test_device_answers.moc"
