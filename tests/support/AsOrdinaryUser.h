#pragma once
// Root writes into read-only folders: a test of one runs its writes as an ordinary user (nobody)
// for the scope. The folders it uses must be open to others.
#include <gtest/gtest.h>
#include <unistd.h>

class AsOrdinaryUser {
public:
    AsOrdinaryUser() : mRoot(geteuid() == 0) {
        if (mRoot) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~AsOrdinaryUser() {
        if (mRoot) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool mRoot;
};
