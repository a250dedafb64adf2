#!/usr/bin/env python3
"""Writes the store catalogue "product_catalogue_android" into the core data bundle under content/.

Every product, price and amount is invented. The core data bundle's manifest lists the file (see
CATALOGUE in gen_content.py); the output is committed:  scripts/gen_product_catalogue.py
"""

import json
from pathlib import Path

TABLES = Path(__file__).resolve().parent.parent / "content" / "DWK" / "Android" / "coredata_android.bundle" / "tables"
PREFIX = "com.tarnby.dwk.play."

# name key, premium currency, VIP points, price
PACKS = [
    ("GOLD_PACK_HANDFUL", 100, 2, 0.99),
    ("GOLD_PACK_POUCH", 550, 10, 4.99),
    ("GOLD_PACK_CHEST", 1200, 20, 9.99),
    ("GOLD_PACK_VAULT", 2600, 40, 19.99),
]


def product(product_id, name, category, price, premium=0, points=0, flash_sale_id=None, consumable="1"):
    entry = {
        "name": f"[ID_{name}]",
        "product_id": product_id,
        "category": category,
        "description": f"[ID_{name}_DESC]",
        "external_product_id": PREFIX + product_id,
        "image_resource_name": f"store_{product_id}",
        "value_premium": str(premium),
        "iap_points_value": str(points),
        "localised_price_string": f"${price:.2f}",
        "currency_value": f"{price:.2f}",
        "currency_code": "USD",
        "is_consumable": consumable,
        "is_new": "0",
        "is_unlocked": "1",
        "is_discontinued": "0",
        "is_download_only": "0",
        "has_payload": "0",
    }
    if flash_sale_id is not None:
        entry["flash_sale_id"] = str(flash_sale_id)
    return entry


def catalogue():
    products = []
    for index, (name, premium, points, price) in enumerate(PACKS):
        products.append(product(f"gold_{index}", name, "STANDARD", price, premium, points))
    # The sale variants: the same money buys more (sale) or comes with extra (bonus).
    for index, (name, premium, points, price) in enumerate(PACKS[:3]):
        products.append(product(f"gold_sale_{index}", name + "_SALE", "SALE", round(price * 0.5, 2) + 0.49 if price > 1 else price,
                                premium, points))
    for index, (name, premium, points, price) in enumerate(PACKS[:3]):
        products.append(product(f"gold_bonus_{index}", name + "_BONUS", "BONUS", price, premium * 3 // 2, points))
    products.append(product("first_time_offer", "FIRST_TIME_OFFER", "FIRST_TIME", 1.99, 800, 5))
    # The two subscription products; the store recognises them by name and fixes their ids.
    products.append(product("subscription", "SUBSCRIPTION", "SUBSCRIPTION", 7.99, 0, 0, consumable="0"))
    products.append(product("subscription_renewal", "RESUBSCRIBE", "SUBSCRIPTION", 7.99, 0, 0, consumable="0"))
    for bundle in range(6):
        products.append(product(f"sale_bundle_{bundle}", f"SALE_BUNDLE_{bundle}", "FLASH_SALE", 2.99 + bundle, 0, 5,
                                flash_sale_id=bundle))
    return {"products": products}


def main():
    TABLES.mkdir(parents=True, exist_ok=True)
    (TABLES / "product_catalogue_android.json").write_text(json.dumps(catalogue(), indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
