#!/usr/bin/env python3
"""Writes tests/scenarios/consent/*.scenario: one whole-game run per consent state, from the
table below. Each run checks the simulated ad network's log: no request, load or show before
the family's decision, none after a decline or a withdrawal, and the expected traffic (with
the child tags on every line) after an agreement.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_output import out_root  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Nothing the network would count as traffic.
NO_TRAFFIC = [
    'expect-no-log "Ad network: start-up"',
    'expect-no-log "Ad network: request"',
    'expect-no-log "Ad network: loaded"',
    'expect-no-log "Ad network: show"',
]

# What an agreement (or consent that is not required) lets through, in the order it comes.
AGREED_TRAFFIC = [
    'until-log "Ad network: request rewarded" 2',
    'expect-log "Ad network: start-up of the mobile ads SDK"',
    'expect-log "Ad network: start-up of the video ads SDK"',
    'until-log "Ad network: request interstitial" 8',
    'expect-log "Ad network: request banner"',
    'expect-log "Ad network: request mrec"',
    'expect-log "Ad network: request video placement Interstitial_Android"',
    'expect-log "Ad network: request video placement Rewarded_Android"',
]

# A child audience: the app-open format is off, whatever the consent.
NO_APP_OPEN = [
    'expect-no-log "Loading the app open ad."',
    'expect-no-log "Ad network: request app-open"',
    'expect-no-log "Showing app open ad."',
]

# Every line of both SDKs carries what that SDK was told about the child and the consent.
CHILD_TAGS = [
    'expect-no-log "NOT child-directed"',
    'expect-no-log "age of consent unset"',
    'expect-no-log "rating unset"',
    'expect-no-log "gdpr consent unset"',
    'expect-no-log "gdpr consent false"',
]

# Three loading passes from the main menu to the wash; the third has the interstitial moment
# (the menu and the category screen disarm it). Without consent its loads are refused at the
# gate and nothing shows.
REFUSED_PASSES = [
    # no wait for the first interstitial, so its moment reaches the consent gate
    'set-field @AdCalls.interstitialFirstSeconds 0',
    'tap #Play',
    'until-scene Category 6',
    'wait 2.8',
    'tap #Planes',
    'until-scene Vehicles 6',
    'wait 0.2',
    'tap #plane_jet',
    'until-scene WashStation 6',
    'expect-log "Ads: no consent, refused request interstitial"',
    'expect-log "No Interstital was Loaded"',
    'expect-no-log "Ad network: destroyed"',
] + NO_TRAFFIC

FORM_UP = [
    'network on',
    'until-log "Google Mobile Ads gathering consent." 0.2',
    'wait 0.7',
    'expect-active #ConsentForm',
]

ROWS = [
    ("required_then_agreed",
     "Consent is required and the grown-up agrees, after reading the form for 20 s: the splash\n"
     "waits with the form up and nothing goes to the network until the gate is passed.",
     FORM_UP + [
         'wait 20',
         'expect-scene Splash',
         'expect-active #ConsentForm',
         'expect-no-log "Splash: nothing started the app-open timers"',
     ] + NO_TRAFFIC + [
         'mark',
         'tap #ConsentAgree',
         'gate pass',
         'until-scene 0.MainMenu 0.3',
     ] + AGREED_TRAFFIC + NO_APP_OPEN + CHILD_TAGS),
    ("required_then_declined",
     "Consent is required and the grown-up declines: nothing goes to the network before or after,\n"
     "the splash goes on as an offline start does, and the loading passes' ad moments are refused.",
     FORM_UP + NO_TRAFFIC + [
         'tap #ConsentDecline',
         # answered within the splash's own 2 s: the menu comes when the splash is through
         'until-scene 0.MainMenu 1.5',
         'wait 0.2',
     ] + REFUSED_PASSES + NO_APP_OPEN),
    ("required_unanswered",
     "Consent is required and nobody answers for 60 s: the splash stays under the form, asks for\n"
     "no app-open ad and sends nothing.",
     FORM_UP + [
         'wait 60',
         'expect-scene Splash',
         'expect-active #ConsentForm',
         'expect-no-log "Splash: nothing started the app-open timers"',
         'expect-no-log "App open ad"',
     ] + NO_TRAFFIC + NO_APP_OPEN),
    ("not_required",
     "No consent is required here: nothing goes out before the consent module has said so, then\n"
     "the ads start as after an agreement.",
     [
         'ads consent not-required',
         'network on',
         'wait 0.4',
     ] + NO_TRAFFIC + [
         'mark',
         'until-log "Google Mobile Ads consent updated: NotRequired" 1',
     ] + AGREED_TRAFFIC + NO_APP_OPEN + CHILD_TAGS),
    ("withdrawn_mid_run",
     "Consent from an earlier run, withdrawn in the privacy options: the banner and the medium\n"
     "rectangle go at once, the loaded interstitial is dropped, and nothing more is asked for.",
     [
         'set-pref mobile_ads.consent.decision 1',
         'network on',
         'until-scene 0.MainMenu 3',
         'until-log "Interstitial ad1 loaded with response : " 10',
         'wait 0.1',
         'expect-active #AdBanner',
         'expect-field @AdCalls.isBigBannerLoaded true',
         'tap #GrownUps',
         'gate pass',
         'until-scene GrownUps 1',
         'wait 0.1',
         'tap #AdChoices',
         'expect-active #ConsentForm',
         'mark',
         'tap #ConsentDecline',
         'expect-log "Ads: consent withdrawn; banners and loaded ads dropped."',
         'expect-log-count "Ad network: destroyed banner" 2',
         'expect-log "Ad network: video ads metadata gdpr consent=false"',
         'expect-field @AdCalls.isBigBannerLoaded false',
         'tap #Back',
         'until-scene 0.MainMenu 1',
         'wait 0.2',
         'mark',
     ] + REFUSED_PASSES + [
         'expect-no-log "Ad network: show Interstitial"',
         'expect-no-log "Ad network: show video"',
     ] + NO_APP_OPEN),
    ("online_during_the_splash",
     "A first run that starts offline and comes online on the splash: the form shows there, and\n"
     "the splash's scene change waits under it; after a decline the menu opens, and nothing is sent.",
     [
         'network off',
         'wait 1',
         'network on',
         'until-log "Google Mobile Ads gathering consent." 1',
         'wait 0.7',
         'expect-active #ConsentForm',
         'wait 8',
         'expect-scene Splash',
         'tap #ConsentDecline',
         'until-scene 0.MainMenu 0.3',
     ] + NO_TRAFFIC + NO_APP_OPEN),
    ("stale_agreement",
     "An agreement from an earlier run, but the consent module finds the form required again: the\n"
     "old answer no longer counts, so neither SDK starts and nothing is requested until the\n"
     "grown-up has answered; after the agreement everything starts as after a first one.",
     [
         'set-pref mobile_ads.consent.decision 1',
         'ads consent required',
         'network on',
         'until-log "Google Mobile Ads gathering consent." 0.2',
         'wait 0.7',
         'expect-active #ConsentForm',
         'wait 10',
         'expect-scene Splash',
         'expect-no-log "Google Mobile Ads Initializing."',
         'expect-no-log "VexaAds"',
     ] + NO_TRAFFIC + [
         'mark',
         'tap #ConsentAgree',
         'gate pass',
         'until-scene 0.MainMenu 0.3',
         'expect-log-count "Google Mobile Ads Initializing." 1',
     ] + AGREED_TRAFFIC + NO_APP_OPEN + CHILD_TAGS),
    ("offline_then_online",
     "A first run that starts offline: no consent is asked and nothing sent while offline; the\n"
     "first time the device is online the form shows over the menu, before any request.",
     [
         'network off',
         'until-scene 0.MainMenu 3',
         'wait 0.5',
         'expect-no-log "Google Mobile Ads gathering consent."',
     ] + NO_TRAFFIC + [
         'expect-analytics "Game_Play:0.MainMenu" 0',
         'network on',
         'until-log "Google Mobile Ads gathering consent." 1',
         'wait 0.7',
         'expect-active #ConsentForm',
         'expect-scene 0.MainMenu',
     ] + NO_TRAFFIC + [
         'mark',
         'tap #ConsentAgree',
         'gate pass',
     ] + AGREED_TRAFFIC + NO_APP_OPEN + CHILD_TAGS),
]


def scenario(name, doc, steps):
    lines = [f"# Written by tools/scenes/make_consent_scenarios.py (row `{name}`); edit the table there.",
             "# args: --date 2026-12-23"]
    lines += ["# " + line for line in doc.splitlines()]
    lines += ["# Today's calendar prize is already claimed, so its window stays shut.",
              "set-pref DailyRewards.LastClaimDate 20261223"]
    return "\n".join(lines + steps) + "\n"


def main(out):
    folder = os.path.join(out, "tests", "scenarios", "consent")
    os.makedirs(folder, exist_ok=True)
    for name, doc, steps in ROWS:
        path = os.path.join(folder, name + ".scenario")
        with open(path, "w") as f:
            f.write(scenario(name, doc, steps))
        print("wrote", path)


if __name__ == "__main__":
    main(out_root(ROOT, __doc__.splitlines()[0]))
