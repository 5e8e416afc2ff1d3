#pragma once
// Reads "game.xml" and the files it includes into gResortDescriptions and gResortOrder. The
// object only carries the reading cursors; the data lives in the two tables.
#include <string>
#include <vector>

#include "anim/ScriptCommand.h"
#include "data/Parser.h"
#include "gamedata/ResortDescription.h"

class XMLParser;

class GameStats : public Parser {
public:
    // Reads the files from the folder ("properties/" in the game, through the pak layer).
    explicit GameStats(std::string folder = "properties/");

    void HandleElement(const WString& name) override;
    void HandleElementEnd(const WString& name) override;

    // The attribute's text when present, else the fallback.
    WString GetAttributeOr(WStringView name, WStringView fallback) const;

private:
    enum class Person { None, Merchant, Vendor };
    // Cursors are indices into the current resort, so that growing a vector never leaves
    // one pointing at moved data.
    struct StationLevelRef {
        int station = -1;
        int level = -1;
    };
    struct TrackRef {
        Person person = Person::None;
        WString type;
    };
    enum class PopTarget { None, StationLevel, PersonLevel };

    void LoadOne(const std::string& name);
    // The current element's attributes, moved out for a command that keeps them all.
    XMLElement::AttributeMap TakeAttributes();
    void AddInclude();
    void ResetCursors();
    // Logs "<file> line <n>: <text>".
    void Problem(WStringView text) const;
    void Skipped(const WString& element, WStringView place) const;
    double GetAttributeDouble(WStringView name) const;
    // A real attribute truncated toward zero, clamped to the int range.
    int32_t GetAttributeTruncated(WStringView name) const;

    StationDescription* CurrentStation();
    StationLevelDescription* CurrentStationLevel();
    SpotDescription* CurrentSpot();
    LevelDescription* CurrentLevel();
    PersonDescription* GetPerson(Person person);
    std::vector<UpgradeLevel>* CurrentTrack();
    std::vector<BuyPopInfo>* CurrentPopList();
    std::vector<WantStep>* CurrentWants();

    void ReadPerson(PersonDescription& person, int defaultQueueLimit);
    void ReadUpgradePerson(const WString& element);
    void ReadCustomerType();
    void ReadSpawn(bool isCustomer);
    void ReadSpot();
    void ReadStationUpgrade();
    void ReadService(StationLevelDescription& level);

    std::string mFolder;
    std::vector<std::string> mFiles;
    std::string mFileName;
    const XMLParser* mReading = nullptr;

    ResortDescription* mResort = nullptr;
    int mStation = -1;
    int mSpotStation = -1;
    WString mSpotName;
    StationLevelRef mStationLevel;
    int mLevel = -1;
    int mWantLevel = -1;
    int mWantSpawn = -1;
    Person mPerson = Person::None;
    TrackRef mTrack;
    PopTarget mPopTarget = PopTarget::None;
    StationLevelRef mPopStationLevel;
    TrackRef mPopTrack;
    int mPopTrackLevel = -1;
    // Open command lists of a metadata block; null marks an element that was skipped.
    std::vector<std::vector<ScriptCommand>*> mBlocks;
};
